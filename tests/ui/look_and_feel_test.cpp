/*
 * Tests the main window's colouring and caption. With no skin file, frames, options and push
 * buttons are white and no style sheet is set. With a skin file, frames and options take the
 * button face, push buttons stay white, and the file's text becomes the style sheet. An unreadable
 * skin is reported at its start-up step while start-up carries on.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "tests/ui/main_window_fixture.h"
#include "ui/colours.h"
#include "ui/look_and_feel.h"

namespace quillorn::testing {
namespace {

// Reads the colour of the widget's own background role, the palette entry the skin changes for
// frames and options.
QColor BackgroundOf(const QWidget* widget) {
  return widget->palette().color(widget->backgroundRole());
}

// Push buttons are judged by their Button palette entry instead.
QColor FaceOf(const QPushButton* button) { return button->palette().color(QPalette::Button); }

class LookAndFeelTest : public MainWindowTest {
 protected:
  void writeSkin(const QByteArray& content) {
    // mkpath creates the program folder, along with an x subfolder inside it, before the skin file
    // is written there.
    QDir(test.platform.programFolder).mkpath("x");
    QFile skin(SkinFilePath(test.platform));
    ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
    skin.write(content);
  }

  QList<QWidget*> skinnedSurfaces() const {
    return {form.get(), form->addOptionsFrame(), form->applyOptionsFrame(), form->outputFolderFrame(), form->sameChangeOption(),
            form->eachFileOption()};
  }
  QList<QPushButton*> pushButtons() const {
    return {form->addFolderButton(), form->startButton(), form->loadSamplesButton(),
            form->addFilesButton(), form->chooseOutputFolderButton(), form->clearListButton()};
  }
};

TEST_F(LookAndFeelTest, WithoutSkinWindowFramesAndOptionsAreWhite) {
  createForm();
  for (QWidget* surface : skinnedSurfaces())
    EXPECT_EQ(BackgroundOf(surface), QColor(Qt::white)) << qPrintable(surface->objectName());
  for (QPushButton* button : pushButtons()) EXPECT_EQ(FaceOf(button), QColor(Qt::white));
  EXPECT_TRUE(form->styleSheet().isEmpty());
}

TEST_F(LookAndFeelTest, SkinGivesWindowFramesAndOptionsTheButtonFaceButNotThePushButtons) {
  // The skin test is meaningful only if the button face differs from white.
  ASSERT_NE(ButtonFace(), QColor(Qt::white));
  const QByteArray sheet = "QComboBox { color: navy; }";
  writeSkin(sheet);
  createForm();
  for (QWidget* surface : skinnedSurfaces())
    EXPECT_EQ(BackgroundOf(surface), ButtonFace()) << qPrintable(surface->objectName());
  for (QPushButton* button : pushButtons()) EXPECT_EQ(FaceOf(button), QColor(Qt::white));
  EXPECT_EQ(form->styleSheet(), QString::fromUtf8(sheet));
  EXPECT_TRUE(test.dialogs.shown.empty());
}

TEST_F(LookAndFeelTest, UnreadableSkinIsReportedAtItsStepAndStartUpGoesOn) {
  writeSkin("");
  // The hook throws only for the skin path, so every other read succeeds.
  test.files.beforeRead = [&](const QString& path) {
    if (path == SkinFilePath(test.platform)) throw Failure(FailureKind::PermissionDenied);
  };
  createForm();
  ASSERT_EQ(test.dialogs.messages().size(), 1);
  EXPECT_TRUE(test.dialogs.messages()[0].startsWith(
      "Permission denied\r\nin Tallowin2021/08/31.Form1.Form_Load at line 104\r\r"));
  // Nine selector entries show that the steps after the skin still ran.
  EXPECT_EQ(form->operationSelector()->count(), 9);  // later steps ran
}

TEST_F(LookAndFeelTest, CaptionIsTheProductTitleAndTheWindowHasAnIcon) {
  createForm();
  EXPECT_EQ(form->windowTitle(), "Quillorn");
  EXPECT_FALSE(form->windowIcon().pixmap(32, 32).isNull());
}

}  // namespace
}  // namespace quillorn::testing
