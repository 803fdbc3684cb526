/*
 * Tests the Qt dialogs by letting the real widgets open and driving each one through
 * WhenModalOpens, which has to be queued before the dialog call, because that call blocks in the
 * dialog's exec() loop where the zero-interval timer fires. ShowReal and ShowRealFailure copy what
 * the box showed into a struct the caller owns and then click a button to close it. Each test
 * checks both that record and the value the dialogs call returned. The pure helpers
 * WithDisplayLineBreaks and FolderResult are checked against fixed inputs.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform_gui/qt_dialogs.h"
#include "tests/support/modal_driver.h"

namespace quillorn::testing {
namespace {

TEST(DisplayLineBreaksTest, CarriageReturnsAloneOrWithLineFeedBecomeLineBreaks) {
  // Each "\r\n" becomes one break, each lone "\r" becomes one break and a lone "\n" stays: "\r\r"
  // gives "\n\n".
  EXPECT_EQ(WithDisplayLineBreaks("a\r\nb\r\rc\nd"), "a\nb\n\nc\nd");
}

struct FolderCase {
  const char* chosen;
  const char* returned;
};

class FolderResultTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderResultTest, FinalSlashGoesExceptOnTheRoot) {
  EXPECT_EQ(FolderResult(GetParam().chosen), GetParam().returned);
}

// The root "/" keeps its slash, "/home/a/" loses its final slash, a path without one is unchanged
// and the empty text stays empty.
INSTANTIATE_TEST_SUITE_P(Paths, FolderResultTest,
                         ::testing::Values(FolderCase{"/", "/"}, FolderCase{"/home/a/", "/home/a"},
                                           FolderCase{"/home/a", "/home/a"}, FolderCase{"", ""}));

// What a real message box showed and which button closed it.
struct SeenMessage {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
};

// The text always carries "\r\r", so every caller also checks that showMessage converts line
// breaks before showing.
MessageAnswer ShowReal(MessageButtons buttons, MessageIcon icon, QMessageBox::StandardButton press,
                       SeenMessage& seen) {
  WhenModalOpens([&seen, press](QWidget* widget) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    ASSERT_NE(box, nullptr);
    // The whole record is reassigned on each call, so a second ShowReal in one test replaces what
    // the first saw.
    seen = {box->windowTitle(), box->text(), box->icon(), {}};
    // Ampersands are removed so the comparison with "OK" does not depend on mnemonic markers in
    // the button text.
    for (QAbstractButton* button : box->buttons()) seen.buttons << button->text().remove('&');
    // The click closes the box, which ends exec() and lets showMessage return the answer for that
    // button.
    box->button(press)->click();
  });
  QtDialogs dialogs;
  return dialogs.showMessage("Done.\r\rSecond line", "Quillorn", buttons, icon);
}

TEST(QtDialogsMessageTest, OkBoxShowsPlainLinesAndAnswersOk) {
  SeenMessage seen;
  EXPECT_EQ(ShowReal(MessageButtons::Ok, MessageIcon::None, QMessageBox::Ok, seen),
            MessageAnswer::Ok);
  EXPECT_EQ(seen.title, "Quillorn");
  EXPECT_EQ(seen.text, "Done.\n\nSecond line");
  EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
  EXPECT_EQ(seen.buttons, QStringList({"OK"}));
}

TEST(QtDialogsMessageTest, YesNoWarningBoxAnswersTheButtonPressed) {
  SeenMessage seen;
  EXPECT_EQ(ShowReal(MessageButtons::YesNo, MessageIcon::Warning, QMessageBox::No, seen),
            MessageAnswer::No);
  // This second call overwrites seen, so the icon and button-count checks below describe the Yes
  // run.
  EXPECT_EQ(ShowReal(MessageButtons::YesNo, MessageIcon::Warning, QMessageBox::Yes, seen),
            MessageAnswer::Yes);
  EXPECT_EQ(seen.icon, QMessageBox::Warning);
  EXPECT_EQ(seen.buttons.size(), 2);
}

// What a real failure box showed, and the answer when the check box (if
// any) was left as it opened or ticked.
struct SeenFailure {
  QString text;
  QString informativeText;
  bool checkBoxShown = false;
  QString checkBoxText;
  Qt::TextFormat informativeFormat = Qt::AutoText;
};

FailureBoxAnswer ShowRealFailure(const QString& path_line, bool offer_silence, bool tick,
                                 SeenFailure& seen) {
  WhenModalOpens([&seen, tick](QWidget* widget) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    ASSERT_NE(box, nullptr);
    // Only these fields and checkBoxShown are set on every call. checkBoxText and
    // informativeFormat change only when a check box or a matching label is found.
    seen.text = box->text();
    seen.informativeText = box->informativeText();
    seen.checkBoxShown = box->checkBox() != nullptr;
    if (box->checkBox()) seen.checkBoxText = box->checkBox()->text();
    // The informative text's label is found by matching its text, so that the format it was given
    // can be read. If no label matches, the AutoText default stays.
    for (QLabel* label : box->findChildren<QLabel*>())
      if (label->text() == box->informativeText()) seen.informativeFormat = label->textFormat();
    // Ticking needs an existing check box, so the no-silence test can pass true with no effect.
    if (tick && box->checkBox()) box->checkBox()->click();
    // OK is always the closing button, so the answer differs only by the check box state.
    box->button(QMessageBox::Ok)->click();
  });
  QtDialogs dialogs;
  return dialogs.showFailure("Disk full\r\nin X at line 202\r\rPlease", "Application Error",
                             path_line, offer_silence);
}

TEST(QtDialogsFailureTest, ShowsThePathApartAsPlainTextAndAnswersWhetherTheBoxWasTicked) {
  SeenFailure seen;
  // The path contains markup. Expecting PlainText means the tags are shown literally and not
  // rendered as bold.
  const QString path_line = "Output: /tmp/<b>out</b>/a.txt";
  // Left unticked, the answer is not to silence. The ticked run at the end gives the opposite.
  EXPECT_FALSE(ShowRealFailure(path_line, true, false, seen).silenceRest);
  EXPECT_EQ(seen.text, "Disk full\nin X at line 202\n\nPlease");
  EXPECT_EQ(seen.informativeText, path_line);
  EXPECT_EQ(seen.informativeFormat, Qt::PlainText);
  EXPECT_TRUE(seen.checkBoxShown);
  EXPECT_EQ(seen.checkBoxText, "Don't show more errors in this run");
  EXPECT_TRUE(ShowRealFailure(path_line, true, true, seen).silenceRest);
}

TEST(QtDialogsFailureTest, WithoutSilenceOfferedHasNoCheckBox) {
  SeenFailure seen;
  // tick is true but there is no box to tick, so silenceRest stays false.
  EXPECT_FALSE(ShowRealFailure("", false, true, seen).silenceRest);
  EXPECT_FALSE(seen.checkBoxShown);
  EXPECT_EQ(seen.informativeText, "");
}

class FolderPickerTest : public ::testing::Test {
 protected:
  // mkpath creates both start and start/inner inside the temporary root, which is removed with the
  // fixture.
  void SetUp() override { ASSERT_TRUE(QDir(root.path()).mkpath("start/inner")); }
  QString start() const { return root.path() + "/start"; }

  QTemporaryDir root;
  QtDialogs dialogs;
};

TEST_F(FolderPickerTest, OpensInTheStartFolderAndReturnsTheChosenFolder) {
  QString openedIn;
  QString title;
  WhenModalOpens([&](QWidget* widget) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    ASSERT_NE(dialog, nullptr);
    openedIn = dialog->directory().absolutePath();
    title = dialog->windowTitle();
    dialog->selectFile(start() + "/inner");
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as the Choose button
  });
  // The chosen folder comes back without a final slash, matching FolderResult.
  EXPECT_EQ(dialogs.pickFolder("Please select folder:", start()), start() + "/inner");
  EXPECT_EQ(openedIn, start());
  EXPECT_EQ(title, "Please select folder:");
}

TEST_F(FolderPickerTest, CancelReturnsTheEmptyText) {
  // The start folder does not exist here. Rejecting the dialog, as Cancel does, gives the empty
  // text.
  WhenModalOpens([](QWidget* widget) { qobject_cast<QDialog*>(widget)->reject(); });
  EXPECT_EQ(dialogs.pickFolder("Please select folder:", root.path() + "/gone"), "");
}

TEST_F(FolderPickerTest, MissingStartFolderOpensElsewhereWithoutComplaint) {
  QString openedIn;
  WhenModalOpens([&](QWidget* widget) {
    openedIn = qobject_cast<QFileDialog*>(widget)->directory().absolutePath();
    qobject_cast<QDialog*>(widget)->reject();
  });
  dialogs.pickFolder("Please select folder:", root.path() + "/gone");
  // A start folder that does not exist must not make the dialog open anywhere under the temporary
  // root, and no failure may be raised.
  EXPECT_FALSE(openedIn.startsWith(root.path()));
}

TEST_F(FolderPickerTest, OpenFilesReturnsTheChosenFilesFullPaths) {
  for (const char* name : {"a.txt", "b.txt"}) {
    QFile file(start() + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  WhenModalOpens([&](QWidget* widget) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    dialog->setDirectory(start());
    // Several files are given in the name field's quoted, space-separated form, relative to the
    // directory set just above.
    dialog->selectFile("\"a.txt\" \"b.txt\"");
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as the Choose button
  });
  const OpenFilesResult result = dialogs.openFiles("Add File(s)", "All Files (*)");
  // The names come back as full paths, in the order they were selected.
  EXPECT_EQ(result.paths, QStringList({start() + "/a.txt", start() + "/b.txt"}));
}

}  // namespace
}  // namespace quillorn::testing
