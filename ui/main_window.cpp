#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include "file_list/file_list_model.h"
#include "platform/event_pump.h"
#include "platform/platform.h"
#include "platform_gui/blocked_close_requests.h"
#include "shell/start_up_sequence.h"
#include "ui/accessible_names.h"
#include "ui/file_list_view.h"
#include "ui/list_pointer.h"
#include "ui/main_window_views.h"
#include "ui/pointer_rules.h"
#include "ui/window_closing.h"

namespace quillorn {

MainWindow::MainWindow(Platform& platform, QWidget* parent)
    : QWidget(parent), platform_(platform), fileList_(new FileListModel(this)) {
  createControls();
  createListMenu();
  SetAccessibleNames(*this);
  dragReorder_ = std::make_unique<DragReorder>(*fileList_, *fileListView_);
  dragPointer_ = LoadDragPointer(platform_);
  closeRequests_ =
      std::make_unique<BlockedCloseRequests>(*this, [this] { CloseWithDialogsInFront(*this); });
  new PointerRules(*this);
  connectHandlers();
  onLoad();
  placeOnScreen();
}

// The application-wide focus signal would otherwise still reach this window
// while its QWidget base closes it, when MainWindow's members are already gone.
MainWindow::~MainWindow() { disconnect(focusWatch_); }

void MainWindow::connectHandlers() {
  connect(addFolderButton_, &QPushButton::clicked, this, &MainWindow::onAddFolderClicked);
  connect(startButton_, &QPushButton::clicked, this, &MainWindow::onStartClicked);
  connect(loadSamplesButton_, &QPushButton::clicked, this, &MainWindow::onLoadSamplesClicked);
  connect(addFilesButton_, &QPushButton::clicked, this, &MainWindow::onAddFilesClicked);
  connect(chooseOutputFolderButton_, &QPushButton::clicked, this, &MainWindow::onChooseOutputFolderClicked);
  connect(clearListButton_, &QPushButton::clicked, this, &MainWindow::onClearListClicked);
  // An option button is clicked when it becomes selected, also by the
  // program; being cleared by its partner is no click.
  connect(sameChangeOption_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) onSameChangeChosen();
  });
  connect(eachFileOption_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) onAskForEachFileChosen();
  });
  connect(outputFolderField_, &QLineEdit::textChanged, this, &MainWindow::onOutputFolderEdited);
  connect(fileListView_, &FileListView::mouseDown, this, &MainWindow::onListMousePressed);
  connect(fileListView_, &FileListView::itemClicked, this, &MainWindow::onListItemClicked);
  connect(fileListView_, &FileListView::mouseMoved, this, &MainWindow::onListMouseMoved);
  connect(fileListView_, &FileListView::mouseUp, this, &MainWindow::onListMouseReleased);
  connect(fileListView_, &FileListView::listDoubleClicked, this, &MainWindow::onListDoubleClicked);
  connect(fileListView_, &FileListView::keyDown, this, &MainWindow::onListKeyPressed);
  connect(fileListView_, &FileListView::dragMovedOver, this, &MainWindow::onListDragMoved);
  connect(fileListView_, &FileListView::dropped, this, &MainWindow::onListDropped);
  // A text field that has the focus keeps Ctrl+Z for its own text.
  auto* undo_run = new QShortcut(QKeySequence::Undo, this);
  connect(undo_run, &QShortcut::activated, this, &MainWindow::onUndoRunRequested);
  connect(fileListView_, &FileListView::contextMenuAsked, this, &MainWindow::onListContextMenu);
  connect(previewAction_, &QAction::triggered, this, &MainWindow::onPreviewChosen);
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now == outputFolderField_) onOutputFolderFocused();
  });
}

void MainWindow::setWindowPointer(WindowPointer pointer) {
  if (pointer == pointer_) return;
  pointer_ = pointer;
  applyPointer();
}

void MainWindow::setCustomPointer(const QCursor& cursor) {
  customPointer_ = cursor;
  applyPointer();
}

void MainWindow::applyPointer() {
  switch (pointer_) {
    case WindowPointer::Default: unsetCursor(); break;
    case WindowPointer::Busy: setCursor(Qt::WaitCursor); break;
    case WindowPointer::Custom: setCursor(customPointer_.value_or(QCursor(Qt::ArrowCursor))); break;
  }
}

// A box or prompt still open would keep the task behind it waiting for an
// answer after the window is gone: it is closed first, as Cancel or OK.
void MainWindow::closeEvent(QCloseEvent* event) {
  CloseDialogsInFront();
  onUnload();
  event->accept();
}

// Closing the window ends the program: a long task that is running in the
// middle of its loop sees this and returns without touching a widget.
void MainWindow::onUnload() { platform_.pump.markWindowClosed(); }

void MainWindow::onLoad() {
  MainWindowStartUpView window(*this);
  StartUpSequence(window, platform_).run();
}

// Every change of the selected row is stored, made by the user or the
// program.
void MainWindow::connectOperationStore() {
  connect(operationSelector_, &QComboBox::currentIndexChanged, this, &MainWindow::onOperationChosen);
}

}  // namespace quillorn
