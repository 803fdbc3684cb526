#pragma once

#include <QDialog>

#include "platform/preview_content.h"

class QLabel;
class QPlainTextEdit;

namespace quillorn {

// The preview box: a file's text before and after an operation in two
// read-only panes side by side, which scroll together. Removed lines are
// tinted red, added ones green, the blanks that keep the sides level grey,
// and marks (line breaks, control characters, bytes that are not UTF-8)
// are drawn in a muted colour so they stand apart from the file's own
// text. Close and Escape close it. It shows what it is given and nothing
// else.
class PreviewDialog : public QDialog {
  Q_OBJECT

 public:
  explicit PreviewDialog(const PreviewContent& content, QWidget* parent = nullptr);

  QPlainTextEdit* beforePane() const { return before_; }
  QPlainTextEdit* afterPane() const { return after_; }

 private:
  QPlainTextEdit* before_ = nullptr;
  QPlainTextEdit* after_ = nullptr;
};

}  // namespace quillorn
