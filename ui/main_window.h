#pragma once

#include <QCursor>
#include <QWidget>
#include <memory>
#include <optional>

#include "file_list/drag_reorder.h"
#include "ui/window_pointer.h"

class QAction;
class QComboBox;
class QDragMoveEvent;
class QDropEvent;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace quillorn {

class BlockedCloseRequests;
class FileListModel;
class FileListView;
class ProgressBar;
struct Platform;

// The main window. It lays out its controls and connects each user action to
// its handler; the work behind a handler lives in the commands of the core
// it builds and runs, so that it can be tested without a window.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(Platform& platform, QWidget* parent = nullptr);
  ~MainWindow() override;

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
  // The file list's context menu and its "Preview Result…".
  QMenu* listMenu() const { return listMenu_; }
  QAction* previewAction() const { return previewAction_; }

  // The window pointer. Guards read this state, never Qt's cursor.
  WindowPointer windowPointer() const { return pointer_; }
  void setWindowPointer(WindowPointer pointer);

  // The picture the custom pointer shows; without one it shows the arrow.
  void setCustomPointer(const QCursor& cursor);
  bool hasCustomPointer() const { return customPointer_.has_value(); }

  // Handlers, named after what the user did. Each group lives in its own
  // file: main_window_run.cpp (the run), main_window_list.cpp (the list's
  // own editing, its context menu and the ways of filling it),
  // main_window_choices.cpp (stored choices and the output folder); start-up
  // and closing are here.
  void onAddFolderClicked();
  void onStartClicked();
  void onLoadSamplesClicked();
  void onAddFilesClicked();
  void onChooseOutputFolderClicked();
  void onClearListClicked();
  void onOperationChosen();
  void onSameChangeChosen();
  void onAskForEachFileChosen();
  void onOutputFolderEdited();
  void onOutputFolderFocused();
  void onListMousePressed();
  void onListItemClicked();
  void onListMouseMoved(QPoint position);
  void onListMouseReleased();
  void onListDoubleClicked();
  void onListKeyPressed(int key, Qt::KeyboardModifiers modifiers);
  void onListDragMoved(QDragMoveEvent* event);
  void onListDropped(QDropEvent* event);
  void onListContextMenu(int row, QPoint global_position);
  void onPreviewChosen();
  void onLoad();
  void onUnload();
  // Ctrl+Z: undo the newest run, once the user says yes.
  void onUndoRunRequested();

  // From now on every change of the operation selector's row is stored;
  // start-up calls it once the selector is filled.
  void connectOperationStore();

  // The reordering state of the list (MouseIsDown, DragItem).
  const DragReorder& dragReorder() const { return *dragReorder_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void createControls();
  void createListMenu();
  void placeControls();
  void placeOnScreen();
  void connectHandlers();
  void applyPointer();
  bool isBusy() const { return pointer_ == WindowPointer::Busy; }

  Platform& platform_;
  FileListModel* fileList_;
  WindowPointer pointer_ = WindowPointer::Default;
  std::optional<QCursor> customPointer_;
  std::optional<QCursor> dragPointer_;  // the list's pointer while dragging
  std::unique_ptr<DragReorder> dragReorder_;
  // The close button works while a dialog is in front of the window.
  std::unique_ptr<BlockedCloseRequests> closeRequests_;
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
  QMenu* listMenu_ = nullptr;
  QAction* previewAction_ = nullptr;
  int menuRow_ = 0;  // the row the list's context menu was opened on
};

}  // namespace quillorn
