#pragma once

#include <QObject>

namespace quillorn {

class MainWindow;

// The window pointer follows the mouse: the hand over the push buttons, the
// default over the window's background, its frames and the output folder
// field. Over every other control it stays as it was last set, and the busy
// pointer is never replaced.
class PointerRules : public QObject {
  Q_OBJECT

 public:
  // Watches form's handled areas; owned by form.
  explicit PointerRules(MainWindow& form);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watch(QWidget* area);

  MainWindow& form_;
};

}  // namespace quillorn
