#include "ui/form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "file_list/file_list_model.h"
#include "platform/event_pump.h"
#include "platform/platform.h"
#include "ui/accessible_names.h"
#include "ui/file_list_view.h"
#include "ui/list_pointer.h"
#include "ui/pointer_rules.h"

namespace quillorn {

Form1::Form1(Platform& platform, QWidget* parent)
    : QWidget(parent), platform_(platform), fileList_(new FileListModel(this)) {
  createControls();
  SetAccessibleNames(*this);
  dragReorder_ = std::make_unique<DragReorder>(*fileList_, *fileListView_);
  dragPointer_ = LoadDragPointer(platform_);
  new PointerRules(*this);
  connectHandlers();
  Form_Load();
  centreOnScreen();
}

// The application-wide focus signal would otherwise still reach this window
// while its QWidget base closes it, when Form1's members are already gone.
Form1::~Form1() { disconnect(focusWatch_); }

void Form1::connectHandlers() {
  connect(addFolderButton_, &QPushButton::clicked, this, &Form1::PushButton1_Click);
  connect(startButton_, &QPushButton::clicked, this, &Form1::PushButton2_Click);
  connect(loadSamplesButton_, &QPushButton::clicked, this, &Form1::PushButton3_Click);
  connect(addFilesButton_, &QPushButton::clicked, this, &Form1::PushButton4_Click);
  connect(chooseOutputFolderButton_, &QPushButton::clicked, this, &Form1::PushButton5_Click);
  connect(clearListButton_, &QPushButton::clicked, this, &Form1::PushButton7_Click);
  // An option button is clicked when it becomes selected, also by the
  // program; being cleared by its partner is no click.
  connect(sameChangeOption_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Option1_Click();
  });
  connect(eachFileOption_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Option2_Click();
  });
  connect(outputFolderField_, &QLineEdit::textChanged, this, &Form1::Text1_Change);
  connect(fileListView_, &FileListView::mouseDown, this, &Form1::ListView1_MouseDown);
  connect(fileListView_, &FileListView::itemClicked, this, &Form1::ListView1_ItemClick);
  connect(fileListView_, &FileListView::mouseMoved, this, &Form1::ListView1_MouseMove);
  connect(fileListView_, &FileListView::mouseUp, this, &Form1::ListView1_MouseUp);
  connect(fileListView_, &FileListView::listDoubleClicked, this, &Form1::ListView1_DblClick);
  connect(fileListView_, &FileListView::keyDown, this, &Form1::ListView1_KeyDown);
  connect(fileListView_, &FileListView::dragMovedOver, this, &Form1::ListView1_OLEDragOver);
  connect(fileListView_, &FileListView::dropped, this, &Form1::ListView1_OLEDragDrop);
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now == outputFolderField_) Text1_GotFocus();
  });
}

void Form1::setWindowPointer(WindowPointer pointer) {
  if (pointer == pointer_) return;
  pointer_ = pointer;
  applyPointer();
}

void Form1::setCustomPointer(const QCursor& cursor) {
  customPointer_ = cursor;
  applyPointer();
}

void Form1::applyPointer() {
  switch (pointer_) {
    case WindowPointer::Default: unsetCursor(); break;
    case WindowPointer::Busy: setCursor(Qt::WaitCursor); break;
    case WindowPointer::Custom: setCursor(customPointer_.value_or(QCursor(Qt::ArrowCursor))); break;
  }
}

void Form1::closeEvent(QCloseEvent* event) {
  Form_Unload();
  event->accept();
}

// Closing the window ends the program: a long task that is running in the
// middle of its loop sees this and returns without touching a widget.
void Form1::Form_Unload() { platform_.pump.markWindowClosed(); }

}  // namespace quillorn
