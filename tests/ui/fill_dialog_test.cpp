// "Add Text File(s)" through the main window.

#include <QPushButton>

#include "platform/application_title.h"
#include "tests/ui/fill_fixture.h"

namespace quillorn::testing {
namespace {

// Message lines are split by two carriage returns, and the test compares the text exactly.
const QString kTooManyFiles = QStringLiteral(
    "You've selected too many files to add.\r\r"
    "Please try adding via the \"Add All\" button.");

class AddFilesTest : public FillTest {
 protected:
  void choose(const QStringList& paths) {
    // This queues the answer that the test dialogs give to the next open-files dialog, and the
    // click then uses it up.
    test.dialogs.openFilesAnswers.push_back(OpenFilesResult{paths});
    form->addFilesButton()->click();
  }

  // Files in folder whose result text (folder, then a separator and a
  // name per file) is exactly length characters long.
  static QStringList choiceOfResultLength(const QString& folder, qsizetype length) {
    // Each name is about 100 characters long. For folder "/data" and length 29999, count is 29994
    // / 101 + 1 = 297.
    const qsizetype count = (length - folder.size()) / 101 + 1;
    // In the same example, 29999 - 5 - 297 leaves 29697 characters for names.
    const qsizetype name_chars = length - folder.size() - count;  // one separator each
    QStringList paths;
    for (qsizetype i = 0; i < count; ++i) {
      // The first name_chars % count names get one extra character: 29697 = 297 × 99 + 294, so 294
      // names are 100 characters long and 3 are 99.
      const qsizetype name_length = name_chars / count + (i < name_chars % count ? 1 : 0);
      // The index is padded on the left with 'n', which makes every name distinct and exactly
      // name_length long.
      paths << folder + "/" + QString::number(i).rightJustified(name_length, u'n');
    }
    return paths;
  }
};

TEST_F(AddFilesTest, TheDialogOffersEveryFileUnderItsTitle) {
  // An empty answer acts as a cancel, so the only thing recorded is the dialog itself.
  choose({});
  ASSERT_EQ(test.dialogs.shown.size(), 1u);
  EXPECT_EQ(test.dialogs.shown[0].kind, ShownDialog::Kind::OpenFiles);
  EXPECT_EQ(test.dialogs.shown[0].text, "Add File(s) - Hold Ctrl or Shift to select multiple files");
  EXPECT_EQ(test.dialogs.shown[0].defaultText, "All Files (*)");
}

TEST_F(AddFilesTest, ChosenFilesAreAppendedInTheDialogsOrder) {
  // A single file keeps its path as returned, with its doubled separator. When several files are
  // chosen, the test expects doubled separators to collapse.
  const struct {
    const char* what;
    QStringList chosen;
    QStringList rows;
  } cases[] = {
      {"cancel", {}, {}},
      {"one file, as returned", {"/data//in/a.txt"}, {"/data//in/a.txt"}},
      {"several in a folder", {"/data/in/b.txt", "/data/in/a.txt"},
       {"/data/in/b.txt", "/data/in/a.txt"}},
      {"several in the root", {"/a.txt", "/b.txt"}, {"/a.txt", "/b.txt"}},
      {"doubled separators collapse", {"/data//in/a.txt", "/data//in/b.txt"},
       {"/data/in/a.txt", "/data/in/b.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing the list lets each case's rows stand alone.
    form->fileList().clear();
    choose(c.chosen);
    EXPECT_EQ(rows(), c.rows);
  }
  EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

TEST_F(AddFilesTest, AFileAlreadyListedIsAddedAgain) {
  // Files are not checked against rows already listed.
  listRows({"/data/a.txt"});
  choose({"/data/a.txt"});
  EXPECT_EQ(rows(), QStringList({"/data/a.txt", "/data/a.txt"}));
}

TEST_F(AddFilesTest, AChoiceLongerThanTheDialogsResultAddsNothing) {
  // A result of 29,999 characters fits and one of 30,000 does not. A single path of "/" plus
  // 29,998 characters is exactly 29,999 long.
  const struct {
    const char* what;
    QStringList chosen;
    bool fits;
  } cases[] = {
      {"several, at the limit", choiceOfResultLength("/data", 29'999), true},
      {"several, one over", choiceOfResultLength("/data", 30'000), false},
      {"one, at the limit", {"/" + QString(29'998, u'a')}, true},
      {"one, one over", {"/" + QString(29'999, u'a')}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    form->fileList().clear();
    // Clearing the record makes shown[0] this case's file dialog and shown[1] its message box.
    test.dialogs.shown.clear();
    choose(c.chosen);
    if (c.fits) {
      EXPECT_EQ(form->fileList().count(), c.chosen.size());
      EXPECT_TRUE(test.dialogs.messages().isEmpty());
      continue;
    }
    // An over-long choice adds no file at all, not even the ones that would fit.
    EXPECT_EQ(form->fileList().count(), 0);
    ASSERT_EQ(test.dialogs.shown.size(), 2u);
    const ShownDialog& box = test.dialogs.shown[1];
    EXPECT_EQ(box.text, kTooManyFiles);
    EXPECT_EQ(box.title, ApplicationTitle());
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    EXPECT_EQ(box.icon, MessageIcon::None);
  }
}

}  // namespace
}  // namespace quillorn::testing
