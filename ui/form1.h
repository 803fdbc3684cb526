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

  FileListView* fileListView() const { return fileListView_; }
  QComboBox* operationSelector() const { return operationSelector_; }
  ProgressBar* progressBar() const { return progressBar_; }
  QGroupBox* addOptionsFrame() const { return addOptionsFrame_; }
  QGroupBox* applyOptionsFrame() const { return applyOptionsFrame_; }
  QGroupBox* outputFolderFrame() const { return outputFolderFrame_; }
  QRadioButton* sameChangeOption() const { return sameChangeOption_; }
  QRadioButton* eachFileOption() const { return eachFileOption_; }
  QPushButton* addFolderButton() const { return addFolderButton_; }
  QPushButton* startButton() const { return startButton_; }
  QPushButton* loadSamplesButton() const { return loadSamplesButton_; }
  QPushButton* addFilesButton() const { return addFilesButton_; }
  QPushButton* chooseOutputFolderButton() const { return chooseOutputFolderButton_; }
  QPushButton* clearListButton() const { return clearListButton_; }
  QLineEdit* outputFolderField() const { return outputFolderField_; }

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

  // From now on every change of the operation selector's row is stored;
  // start-up calls it once the selector is filled.
  void connectOperationStore();

  // The reordering state of the list (MouseIsDown, DragItem).
  const DragReorder& dragReorder() const { return *dragReorder_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void createControls();
  void centreOnScreen();
  void connectHandlers();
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

  FileListView* fileListView_ = nullptr;
  QComboBox* operationSelector_ = nullptr;
  ProgressBar* progressBar_ = nullptr;
  QGroupBox* addOptionsFrame_ = nullptr;
  QGroupBox* applyOptionsFrame_ = nullptr;
  QGroupBox* outputFolderFrame_ = nullptr;
  QRadioButton* sameChangeOption_ = nullptr;
  QRadioButton* eachFileOption_ = nullptr;
  QPushButton* addFolderButton_ = nullptr;
  QPushButton* startButton_ = nullptr;
  QPushButton* loadSamplesButton_ = nullptr;
  QPushButton* addFilesButton_ = nullptr;
  QPushButton* chooseOutputFolderButton_ = nullptr;
  QPushButton* clearListButton_ = nullptr;
  QLineEdit* outputFolderField_ = nullptr;
};

}  // namespace quillorn
