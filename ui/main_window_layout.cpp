// The main window's controls: kinds, names, captions, places (at the
// designed size and at any other), fonts, colours and the keyboard's tab
// order.

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>

#include "file_list/file_list_model.h"
#include "ui/anchored_geometry.h"
#include "ui/colours.h"
#include "ui/designed_look.h"
#include "ui/enter_clicks.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"
#include "ui/progress_bar.h"
#include "ui/twips.h"

namespace quillorn {
namespace {

const QString kListToolTip = QStringLiteral(
    "Drag and drop files here. Double-click item to remove it. Move | line to right and out of "
    "window to reveal full names.");

QFont WindowFont() { return QFont(QStringLiteral("Arial"), 9, QFont::Bold); }

QFont ButtonFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(11.25);
  font.setBold(true);
  return font;
}

template <class Control>
Control* Named(Control* control, const char* name) {
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

QPushButton* PushButton(QWidget* container, const char* name, const QString& caption) {
  auto* button = Named(new QPushButton(caption, container), name);
  button->setFont(ButtonFont());
  SetButtonColours(button, Qt::white);
  ClickOnEnter(*button);
  return button;
}

QGroupBox* Frame(QWidget* container, const char* name, const QString& caption) {
  auto* frame = Named(new QGroupBox(caption, container), name);
  SetBackground(frame, Qt::white);
  return frame;
}

QRadioButton* OptionButton(QWidget* container, const char* name, const QString& caption) {
  auto* option = Named(new QRadioButton(caption, container), name);
  SetBackground(option, Qt::white);
  // The style shades the inside of a frame a little; an option button that
  // filled its own rectangle would show as a white patch on it.
  option->setAutoFillBackground(false);
  return option;
}

// The designed client area, and the smallest the user may make it: the list
// keeps two rows and the half-width buttons their captions.
constexpr QRect kDesignedClientArea = Twips(0, 0, 8040, 6900);
constexpr QSize kMinimumClientArea(400, 378);

// Room a window manager's frame takes before the frame is known: a title bar
// and thin borders, generously.
constexpr QMargins kFrameAllowance(8, 40, 8, 8);

void Put(QWidget* control, const QRect& designed, Across across, Down down, QSize growth) {
  control->setGeometry(Anchored(designed, across, down, growth));
}

}  // namespace

void MainWindow::createControls() {
  setObjectName(QStringLiteral("Form1"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setMinimumSize(kMinimumClientArea);
  resize(kDesignedClientArea.size());
  setFont(WindowFont());
  SetBackground(this, Qt::white);

  fileListView_ = Named(new FileListView(this), "ListView1");
  fileListView_->setModel(fileList_);
  fileListView_->setToolTip(kListToolTip);
  fileListView_->setFont(WindowFont());

  addFilesButton_ = PushButton(this, "PushButton4", QStringLiteral("Add Text File(s)"));
  addFolderButton_ = PushButton(this, "PushButton1", QStringLiteral("Add All File(s) In Folder"));
  clearListButton_ = PushButton(this, "PushButton7", QStringLiteral("Clear List"));
  loadSamplesButton_ = PushButton(this, "PushButton3", QStringLiteral("Load Sample/Example Files"));

  addOptionsFrame_ = Frame(this, "Frame1", QStringLiteral("Add Options"));
  operationSelector_ = Named(new QComboBox(addOptionsFrame_), "Combo1");
  operationSelector_->setEditable(false);

  applyOptionsFrame_ = Frame(this, "Frame2", QStringLiteral("Apply Options"));
  sameChangeOption_ = OptionButton(applyOptionsFrame_, "Option1",
                                   QStringLiteral("Apply same change to all files"));
  eachFileOption_ = OptionButton(applyOptionsFrame_, "Option2",
                                 QStringLiteral("Ask and apply different change for each file"));
  auto* options = new QButtonGroup(this);
  options->addButton(sameChangeOption_);
  options->addButton(eachFileOption_);
  sameChangeOption_->setChecked(true);

  outputFolderFrame_ = Frame(this, "Frame3", QStringLiteral("Save Results To This Folder"));
  outputFolderField_ = Named(new QLineEdit(outputFolderFrame_), "Text1");
  chooseOutputFolderButton_ = PushButton(outputFolderFrame_, "PushButton5", QStringLiteral("..."));

  startButton_ = PushButton(this, "PushButton2", QStringLiteral("Start Adding Text To All Files"));

  progressBar_ = Named(new ProgressBar(this), "ProgressBar1");
  SetProgressBarColours(progressBar_);

  placeControls();
  UseDesignedLook(*this);

  const QWidget* const walk[] = {fileListView_,      operationSelector_,       sameChangeOption_,
                                 eachFileOption_,    addFilesButton_,          addFolderButton_,
                                 startButton_,       clearListButton_,         loadSamplesButton_,
                                 outputFolderField_, chooseOutputFolderButton_};
  for (size_t i = 1; i < std::size(walk); ++i)
    setTabOrder(const_cast<QWidget*>(walk[i - 1]), const_cast<QWidget*>(walk[i]));
}

// At its designed size every control is where the design puts it. A larger
// or smaller window gives the difference to the list: what lies below it
// keeps its distance to the list's bottom edge, and what spans the window,
// or lies at its right, keeps its distance to the list's right edge.
void MainWindow::placeControls() {
  const QSize growth = size() - kDesignedClientArea.size();
  const QSize across(growth.width(), 0);
  Put(fileListView_, Twips(120, 120, 7800, 1830), Across::Stretch, Down::Stretch, growth);
  Put(addFilesButton_, Twips(120, 2040, 3840, 405), Across::LeftHalf, Down::FollowBottom, growth);
  Put(addFolderButton_, Twips(4080, 2040, 3840, 405), Across::RightHalf, Down::FollowBottom, growth);
  Put(clearListButton_, Twips(120, 2550, 3840, 405), Across::LeftHalf, Down::FollowBottom, growth);
  Put(loadSamplesButton_, Twips(4080, 2550, 3840, 405), Across::RightHalf, Down::FollowBottom,
      growth);
  Put(addOptionsFrame_, Twips(120, 3030, 7800, 800), Across::Stretch, Down::FollowBottom, growth);
  Put(operationSelector_, Twips(240, 300, 7320, 345), Across::Stretch, Down::Fixed, across);
  Put(applyOptionsFrame_, Twips(120, 3870, 7800, 1035), Across::Stretch, Down::FollowBottom, growth);
  Put(sameChangeOption_, Twips(240, 300, 3735, 225), Across::Fixed, Down::Fixed, across);
  Put(eachFileOption_, Twips(240, 650, 4335, 225), Across::Fixed, Down::Fixed, across);
  Put(outputFolderFrame_, Twips(120, 4950, 7800, 780), Across::Stretch, Down::FollowBottom, growth);
  Put(outputFolderField_, Twips(240, 300, 6540, 345), Across::Stretch, Down::Fixed, across);
  Put(chooseOutputFolderButton_, Twips(6840, 300, 720, 345), Across::FollowRight, Down::Fixed,
      across);
  Put(startButton_, Twips(120, 5850, 7800, 405), Across::Stretch, Down::FollowBottom, growth);
  Put(progressBar_, Twips(120, 6370, 7800, 405), Across::Stretch, Down::FollowBottom, growth);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeControls();
}

// Centred on the screen's available area at its designed size, or smaller
// where a large scale factor leaves less room than that.
void MainWindow::placeOnScreen() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QMargins known_frame(geometry().left() - frameGeometry().left(),
                             geometry().top() - frameGeometry().top(),
                             frameGeometry().right() - geometry().right(),
                             frameGeometry().bottom() - geometry().bottom());
  // Before the window is shown its frame is not known; it is allowed for
  // only where the screen is too small for the window and a frame anyway.
  const QRect available = screen->availableGeometry();
  const QSize room = available.size().shrunkBy(kFrameAllowance);
  const bool roomy = room.width() >= kDesignedClientArea.width() &&
                     room.height() >= kDesignedClientArea.height();
  const QMargins frame = known_frame.isNull() && !roomy ? kFrameAllowance : known_frame;
  const QRect client =
      OpeningGeometry(kDesignedClientArea.size(), minimumSize(), available, frame);
  resize(client.size());
  move(client.topLeft() - QPoint(frame.left(), frame.top()));
}

}  // namespace quillorn
