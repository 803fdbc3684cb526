// The main window's controls: kinds, names, captions, places, fonts, colours
// and the keyboard's tab order.

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "file_list/file_list_model.h"
#include "ui/colours.h"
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
Control* Place(Control* control, const char* name, const QRect& geometry) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  return control;
}

QPushButton* PushButton(QWidget* container, const char* name, const QString& caption,
                        const QRect& geometry) {
  auto* button = Place(new QPushButton(caption, container), name, geometry);
  button->setFont(ButtonFont());
  SetButtonColours(button, Qt::white);
  return button;
}

QGroupBox* Frame(QWidget* container, const char* name, const QString& caption,
                 const QRect& geometry) {
  auto* frame = Place(new QGroupBox(caption, container), name, geometry);
  SetBackground(frame, Qt::white);
  return frame;
}

QRadioButton* OptionButton(QWidget* container, const char* name, const QString& caption,
                           const QRect& geometry) {
  auto* option = Place(new QRadioButton(caption, container), name, geometry);
  SetBackground(option, Qt::white);
  // The style shades the inside of a frame a little; an option button that
  // filled its own rectangle would show as a white patch on it.
  option->setAutoFillBackground(false);
  return option;
}

}  // namespace

void MainWindow::createControls() {
  setObjectName(QStringLiteral("Form1"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(Twips(0, 0, 8040, 6900).size());
  setFont(WindowFont());
  SetBackground(this, Qt::white);

  fileListView_ = Place(new FileListView(this), "ListView1", Twips(120, 120, 7800, 1830));
  fileListView_->setModel(fileList_);
  fileListView_->setToolTip(kListToolTip);
  fileListView_->setFont(WindowFont());

  addFilesButton_ = PushButton(this, "PushButton4", QStringLiteral("Add Text File(s)"),
                               Twips(120, 2040, 3840, 405));
  addFolderButton_ = PushButton(this, "PushButton1", QStringLiteral("Add All File(s) In Folder"),
                                Twips(4080, 2040, 3840, 405));
  clearListButton_ =
      PushButton(this, "PushButton7", QStringLiteral("Clear List"), Twips(120, 2550, 3840, 405));
  loadSamplesButton_ = PushButton(this, "PushButton3", QStringLiteral("Load Sample/Example Files"),
                                  Twips(4080, 2550, 3840, 405));

  addOptionsFrame_ =
      Frame(this, "Frame1", QStringLiteral("Add Options"), Twips(120, 3030, 7800, 800));
  operationSelector_ = Place(new QComboBox(addOptionsFrame_), "Combo1", Twips(240, 300, 7320, 345));
  operationSelector_->setEditable(false);

  applyOptionsFrame_ =
      Frame(this, "Frame2", QStringLiteral("Apply Options"), Twips(120, 3870, 7800, 1035));
  sameChangeOption_ =
      OptionButton(applyOptionsFrame_, "Option1", QStringLiteral("Apply same change to all files"),
                   Twips(240, 300, 3735, 225));
  eachFileOption_ = OptionButton(applyOptionsFrame_, "Option2",
                                 QStringLiteral("Ask and apply different change for each file"),
                                 Twips(240, 650, 4335, 225));
  auto* options = new QButtonGroup(this);
  options->addButton(sameChangeOption_);
  options->addButton(eachFileOption_);
  sameChangeOption_->setChecked(true);

  outputFolderFrame_ = Frame(this, "Frame3", QStringLiteral("Save Results To This Folder"),
                             Twips(120, 4950, 7800, 780));
  outputFolderField_ =
      Place(new QLineEdit(outputFolderFrame_), "Text1", Twips(240, 300, 6540, 345));
  chooseOutputFolderButton_ = PushButton(outputFolderFrame_, "PushButton5", QStringLiteral("..."),
                                         Twips(6840, 300, 720, 345));

  startButton_ = PushButton(this, "PushButton2", QStringLiteral("Start Adding Text To All Files"),
                            Twips(120, 5850, 7800, 405));

  progressBar_ = Place(new ProgressBar(this), "ProgressBar1", Twips(120, 6370, 7800, 405));
  SetProgressBarColours(progressBar_);

  const QWidget* const walk[] = {fileListView_,      operationSelector_,       sameChangeOption_,
                                 eachFileOption_,    addFilesButton_,          addFolderButton_,
                                 startButton_,       clearListButton_,         loadSamplesButton_,
                                 outputFolderField_, chooseOutputFolderButton_};
  for (size_t i = 1; i < std::size(walk); ++i)
    setTabOrder(const_cast<QWidget*>(walk[i - 1]), const_cast<QWidget*>(walk[i]));
}

void MainWindow::centreOnScreen() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  move(frame.topLeft());
}

}  // namespace quillorn
