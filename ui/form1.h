#pragma once

#include <QCursor>
#include <QWidget>
#include <memory>
#include <optional>

#include "file_list/drag_reorder.h"
#include "ui/window_pointer.h"

class QComboBox;
class QDragMoveEvent;
class QDropEvent;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quillorn {

class FileListModel;
class ReportingProcedure;
class FileListView;
class ProgressBar;
struct Platform;

// The main window. It lays out its controls and connects each user action to
// the handler named after the control and the event; the work behind a
// handler lives in the modules it calls, so that it can be tested without a
// window.
class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(Platform& platform, QWidget* parent = nullptr);
  ~Form1() override;

  Platform& platform() const { return platform_; }
  FileListModel& fileList() const { return *fileList_; }

  FileListView* listView1() const { return listView1_; }
  QComboBox* combo1() const { return combo1_; }
  ProgressBar* progressBar1() const { return progressBar1_; }
  QGroupBox* frame1() const { return frame1_; }
  QGroupBox* frame2() const { return frame2_; }
  QGroupBox* frame3() const { return frame3_; }
  QRadioButton* option1() const { return option1_; }
  QRadioButton* option2() const { return option2_; }
  QPushButton* pushButton1() const { return pushButton1_; }
  QPushButton* pushButton2() const { return pushButton2_; }
  QPushButton* pushButton3() const { return pushButton3_; }
  QPushButton* pushButton4() const { return pushButton4_; }
  QPushButton* pushButton5() const { return pushButton5_; }
  QPushButton* pushButton7() const { return pushButton7_; }
  QLineEdit* text1() const { return text1_; }

  // The window pointer. Guards read this state, never Qt's cursor.
  WindowPointer windowPointer() const { return pointer_; }
  void setWindowPointer(WindowPointer pointer);

  // The picture the custom pointer shows; without one it shows the arrow.
  void setCustomPointer(const QCursor& cursor);
  bool hasCustomPointer() const { return customPointer_.has_value(); }

  // Handlers, named after the control and the event. Each group lives in
  // its own file: form1_batch.cpp (the run), form1_list_handlers.cpp (the
  // list's own editing), form1_fill_handlers.cpp (ways of filling the list),
  // form1_settings_handlers.cpp (stored choices and the output folder).
  void PushButton1_Click();
  void PushButton2_Click();
  void PushButton3_Click();
  void PushButton4_Click();
  void PushButton5_Click();
  void PushButton7_Click();
  void Combo1_Click();
  void Option1_Click();
  void Option2_Click();
  void Text1_Change();
  void Text1_GotFocus();
  void ListView1_MouseDown();
  void ListView1_ItemClick();
  void ListView1_MouseMove(QPoint position);
  void ListView1_MouseUp();
  void ListView1_DblClick();
  void ListView1_KeyDown(int key, Qt::KeyboardModifiers modifiers);
  void ListView1_OLEDragOver(QDragMoveEvent* event);
  void ListView1_OLEDragDrop(QDropEvent* event);
  void Form_Load();
  void Form_Unload();

  // The reordering state of the list (MouseIsDown, DragItem).
  const DragReorder& dragReorder() const { return *dragReorder_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void createControls();
  void centreOnScreen();
  void connectHandlers();
  bool recordSamplesOnce(ReportingProcedure& load, int line);
  void connectSelectorStore();
  void applyPointer();
  bool isBusy() const { return pointer_ == WindowPointer::Busy; }

  Platform& platform_;
  FileListModel* fileList_;
  WindowPointer pointer_ = WindowPointer::Default;
  std::optional<QCursor> customPointer_;
  std::optional<QCursor> dragPointer_;  // the list's pointer while dragging
  std::unique_ptr<DragReorder> dragReorder_;
  bool batchRunning_ = false;
  QMetaObject::Connection focusWatch_;  // a second start during a run is ignored

  FileListView* listView1_ = nullptr;
  QComboBox* combo1_ = nullptr;
  ProgressBar* progressBar1_ = nullptr;
  QGroupBox* frame1_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  QGroupBox* frame3_ = nullptr;
  QRadioButton* option1_ = nullptr;
  QRadioButton* option2_ = nullptr;
  QPushButton* pushButton1_ = nullptr;
  QPushButton* pushButton2_ = nullptr;
  QPushButton* pushButton3_ = nullptr;
  QPushButton* pushButton4_ = nullptr;
  QPushButton* pushButton5_ = nullptr;
  QPushButton* pushButton7_ = nullptr;
  QLineEdit* text1_ = nullptr;
};

}  // namespace quillorn
