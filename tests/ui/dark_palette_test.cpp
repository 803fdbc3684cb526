// The window on a desktop with a dark palette (as qt6ct's "darker" scheme
// sets it): the window paints its designed white with the designed black on
// it, fields included; dialogs keep the desktop's colours.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "tests/ui/main_window_fixture.h"
#include "ui/look_and_feel.h"

namespace quillorn::testing {
namespace {

QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x2d));
  dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
  dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  return dark;
}

// Pixels dark enough to be the designed black's text (anti-aliased edges
// included); the desktop's light text on white gives none.
int DarkPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 80) ++count;
  return count;
}

class DarkPaletteTest : public MainWindowTest {
 protected:
  void SetUp() override {
    desktop_ = QApplication::palette();
    QApplication::setPalette(DarkPalette());
  }
  void TearDown() override {
    form.reset();
    QApplication::setPalette(desktop_);
  }

  QWidget* control(const char* objectName) const {
    QWidget* found = form->findChild<QWidget*>(QString::fromLatin1(objectName));
    EXPECT_NE(found, nullptr) << objectName;
    return found;
  }

  // The control as it is painted, cut to its caption: a frame's inside holds
  // controls in the desktop's colours, and an option button's round
  // indicator is filled with the desktop's field colour.
  QImage painted(const char* objectName) const {
    QWidget* widget = control(objectName);
    QRect area = widget->rect();
    if (qobject_cast<QGroupBox*>(widget)) area.setHeight(widget->fontMetrics().height());
    if (qobject_cast<QRadioButton*>(widget))
      area.setLeft(widget->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                   widget->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing));
    return widget->grab(area).toImage();
  }

  void writeSkin() {
    QDir(test.platform.programFolder).mkpath("x");
    QFile skin(SkinFilePath(test.platform));
    ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
  }

 private:
  QPalette desktop_;
};

const char* const kWhiteSurfaces[] = {"Frame1", "Frame2", "Frame3", "Option1", "Option2"};
const char* const kPushButtons[] = {"PushButton1", "PushButton2", "PushButton3",
                                    "PushButton4", "PushButton5", "PushButton7"};

TEST_F(DarkPaletteTest, WhiteSurfacesCarryBlackCaptions) {
  createForm();
  EXPECT_EQ(form->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(form->palette().color(QPalette::WindowText), QColor(Qt::black));
  for (const char* name : kWhiteSurfaces) {
    const QPalette palette = control(name)->palette();
    EXPECT_EQ(palette.color(QPalette::Window), QColor(Qt::white)) << name;
    EXPECT_EQ(palette.color(QPalette::WindowText), QColor(Qt::black)) << name;
  }
  for (const char* name : kPushButtons) {
    const QPalette palette = control(name)->palette();
    EXPECT_EQ(palette.color(QPalette::Button), QColor(Qt::white)) << name;
    EXPECT_EQ(palette.color(QPalette::ButtonText), QColor(Qt::black)) << name;
  }
  const QPalette bar = control("ProgressBar1")->palette();
  EXPECT_EQ(bar.color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(bar.color(QPalette::Text), QColor(Qt::black));
}

// The palette roles are only half of it: the style must paint the captions
// with them. Each captioned control, painted, shows dark text.
TEST_F(DarkPaletteTest, CaptionsArePaintedDark) {
  createForm();
  for (const char* name : {"Frame1", "Frame2", "Frame3", "Option1", "Option2", "PushButton3",
                           "PushButton5", "PushButton2", "ProgressBar1"})
    EXPECT_GT(DarkPixels(painted(name)), 0) << name << " shows no dark caption";
}

// Fields are part of the one designed look: white with black text, so the
// window is never half white and half dark.
TEST_F(DarkPaletteTest, FieldsAreWhiteWithBlackText) {
  createForm();
  for (const char* name : {"Text1", "ListView1", "Combo1"}) {
    const QPalette palette = control(name)->palette();
    EXPECT_EQ(palette.color(QPalette::Base), QColor(Qt::white)) << name;
    EXPECT_EQ(palette.color(QPalette::Text), QColor(Qt::black)) << name;
  }
}

TEST_F(DarkPaletteTest, DialogsOfTheWindowKeepTheDesktopPalette) {
  createForm();
  QDialog dialog(form.get());
  const QPalette palette = dialog.palette();
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button,
                                   QPalette::ButtonText, QPalette::Base, QPalette::Text})
    EXPECT_EQ(palette.color(role), DarkPalette().color(role)) << "role " << int(role);
}

// Under a skin the surfaces take the desktop's button face, and with it the
// desktop's button-text colour, which is made to be read on that face.
TEST_F(DarkPaletteTest, UnderASkinSurfacesTakeTheButtonFaceAndItsText) {
  writeSkin();
  createForm();
  for (const char* name : kWhiteSurfaces) {
    const QPalette palette = control(name)->palette();
    EXPECT_EQ(palette.color(QPalette::Window), DarkPalette().color(QPalette::Button)) << name;
    EXPECT_EQ(palette.color(QPalette::WindowText), DarkPalette().color(QPalette::ButtonText))
        << name;
  }
  for (const char* name : kPushButtons)
    EXPECT_EQ(control(name)->palette().color(QPalette::ButtonText), QColor(Qt::black)) << name;
}

}  // namespace
}  // namespace quillorn::testing
