// The window keeps its designed look on a dark desktop, whether the darkness
// comes from the style (Adwaita-Dark paints its own dark faces), from the
// palette (qt6ct's "darker" scheme) or from both: every caption, label and
// field text, and the chosen option's mark, is painted readably, measured on
// the pixels of the painted controls. Dialogs keep the desktop's look.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>

#include "file_list/file_list_model.h"
#include "tests/ui/contrast.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/designed_look.h"
#include "ui/file_list_view.h"

namespace quillorn::testing {
namespace {

constexpr double kReadable = 4.5;
// A caption painted readably has at least this many pixels standing out from
// its surface; a caption painted in the surface's own shade has none.
constexpr int kCaptionPixels = 12;

QPalette DarkPalette() {
  QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2d, 0x2d, 0x2d));
  dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
  dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
  return dark;
}

struct Desktop {
  const char* name;
  const char* style;  // nullptr: the style the tests run with
  bool darkPalette;
};

std::ostream& operator<<(std::ostream& out, const Desktop& desktop) { return out << desktop.name; }

class DesignedLookTest : public MainWindowTest, public ::testing::WithParamInterface<Desktop> {
 protected:
  void SetUp() override {
    styleName_ = QApplication::style()->name();
    palette_ = QApplication::palette();
    if (GetParam().style) {
      QStyle* style = QStyleFactory::create(QString::fromLatin1(GetParam().style));
      ASSERT_NE(style, nullptr) << "the style " << GetParam().style
                                << " is not installed (Debian: adwaita-qt6)";
      QApplication::setStyle(style);
    }
    if (GetParam().darkPalette) QApplication::setPalette(DarkPalette());
    createForm();
    form->fileList().append(QStringLiteral("/home/ann/notes/todo.txt"));
    form->fileList().announcePendingRows();
    form->outputFolderField()->setText(QStringLiteral("/home/ann/out/"));
  }
  void TearDown() override {
    form.reset();
    QApplication::setStyle(QStyleFactory::create(styleName_));
    QApplication::setPalette(palette_);
  }

  QWidget* control(const char* objectName) const {
    return form->findChild<QWidget*>(QString::fromLatin1(objectName));
  }

  // The part of a control where its text is painted, away from its border.
  QImage textArea(QWidget* widget) const {
    QRect area = widget->rect().adjusted(4, 4, -4, -4);
    if (qobject_cast<QGroupBox*>(widget)) area = QRect(0, 0, widget->width(), widget->fontMetrics().height());
    if (qobject_cast<QRadioButton*>(widget))
      area.setLeft(widget->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                   widget->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing));
    return widget->grab(area).toImage();
  }

  QImage indicator(QRadioButton* option) const {
    const int size = option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth);
    return option->grab(QRect(0, 0, size + 2, option->height())).toImage();
  }

 private:
  QString styleName_;
  QPalette palette_;
};

TEST_P(DesignedLookTest, CaptionsLabelsAndFieldTextsAreReadable) {
  for (const char* name : {"Frame1", "Frame2", "Frame3", "Option1", "Option2", "PushButton1",
                           "PushButton2", "PushButton3", "PushButton4", "PushButton5",
                           "PushButton7", "ProgressBar1", "Text1", "Combo1"}) {
    const QImage painted = textArea(control(name));
    EXPECT_GE(PixelsStandingOut(painted, kReadable), kCaptionPixels)
        << name << " on " << qPrintable(QColor(BackgroundOf(painted)).name());
  }
}

TEST_P(DesignedLookTest, TheListsHeadingAndRowsAreReadableSelectedOrNot) {
  FileListView* list = form->fileListView();
  EXPECT_GE(PixelsStandingOut(list->header()->grab().toImage(), kReadable), kCaptionPixels);
  const QRect row = list->visualRect(list->model()->index(0, 0));
  const auto painted_row = [&] {
    return list->viewport()->grab(row.adjusted(0, 1, 0, -1)).toImage();
  };
  EXPECT_GE(PixelsStandingOut(painted_row(), kReadable), kCaptionPixels) << "not selected";
  list->selectRow(1);
  EXPECT_GE(PixelsStandingOut(painted_row(), kReadable), kCaptionPixels) << "selected";
}

// The chosen option's mark stands out from its circle; the other circle has
// no such mark.
TEST_P(DesignedLookTest, TheChosenOptionIsPlainToSee) {
  for (bool first : {true, false}) {
    QRadioButton* chosen = first ? form->sameChangeOption() : form->eachFileOption();
    QRadioButton* other = first ? form->eachFileOption() : form->sameChangeOption();
    chosen->setChecked(true);
    const int mark = PixelsStandingOut(indicator(chosen), kReadable);
    const int none = PixelsStandingOut(indicator(other), kReadable);
    EXPECT_GE(mark - none, 4) << qPrintable(chosen->objectName()) << ": " << mark << " against "
                              << none;
  }
}

TEST_P(DesignedLookTest, TheWindowsControlsPaintWithOneStyleAndDialogsWithTheDesktops) {
  for (QWidget* widget : form->findChildren<QWidget*>())
    if (!widget->isWindow() || widget->parentWidget() == form->operationSelector())
      EXPECT_EQ(widget->style(), DesignedStyle()) << qPrintable(widget->objectName());
  QDialog dialog(form.get());
  EXPECT_EQ(dialog.style(), QApplication::style());
  EXPECT_EQ(dialog.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
}

INSTANTIATE_TEST_SUITE_P(DarkDesktops, DesignedLookTest,
                         ::testing::Values(Desktop{"DarkPalette", nullptr, true},
                                           Desktop{"AdwaitaDark", "Adwaita-Dark", false},
                                           Desktop{"AdwaitaDarkWithDarkPalette", "Adwaita-Dark", true}),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace quillorn::testing
