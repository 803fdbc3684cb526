// "Load Sample/Example Files" through the main window.

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QUrl>

#include "platform/application_title.h"
#include "platform/error_report.h"
#include "shell/load_samples_steps.h"
#include "shell/sample_files.h"
#include "shell/settings.h"
#include "tests/ui/fill_fixture.h"

namespace quillorn::testing {
namespace {

// Fixture over FillTest that writes empty sample files under the program folder, records them as
// first start would, and picks the sample-folder question out of the shown dialogs.
class LoadSamplesTest : public FillTest {
 protected:
  // Plain concatenation, so name is relative to the Samples folder; the folder form with a
  // trailing slash, used for opened folders, is spelled out in the tests.
  QString samplePath(const QString& name) const {
    return platform.programFolder + "/Samples/" + name;
  }

  // Puts the files into the sample folder and records them, as the first
  // start does.
  void recordSamples(const QStringList& names) {
    // mkpath is needed because the program folder starts without Samples; the files stay empty
    // because only their presence is recorded.
    QDir().mkpath(platform.programFolder + "/Samples");
    for (const QString& name : names) {
      QFile file(samplePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Recording has to come after the files exist, or the record would not list them.
    ASSERT_TRUE(RecordSampleFiles(platform));
  }

  // A dialog counts only when its text, Yes/No buttons, missing icon and application title all
  // match, so the same question shown any other way is not counted.
  QStringList questions() const {
    QStringList asked;
    for (const ShownDialog& d : test.dialogs.shown)
      if (d.kind == ShownDialog::Kind::Message && d.text == kOpenSampleFolderQuestion &&
          d.buttons == MessageButtons::YesNo && d.icon == MessageIcon::None &&
          d.title == ApplicationTitle())
        asked << d.text;
    return asked;
  }
};

// Files recorded as c, a, b come out as a, b, c. The second click adds nothing new but asks again.
// With no answer queued, no folder opens, and two dialogs in all means no other message appeared.
TEST_F(LoadSamplesTest, TheRecordedFilesAreAddedOnceAndTheQuestionAskedEveryTime) {
  recordSamples({"c.txt", "a.txt", "b.txt"});
  form->loadSamplesButton()->click();
  form->loadSamplesButton()->click();
  EXPECT_EQ(rows(), QStringList({samplePath("a.txt"), samplePath("b.txt"), samplePath("c.txt")}));
  EXPECT_EQ(questions().size(), 2);
  EXPECT_EQ(test.dialogs.shown.size(), 2u);
  EXPECT_TRUE(test.desktop.openedFolders.empty());
}

TEST_F(LoadSamplesTest, YesOpensTheSampleFolderOnce) {
  recordSamples({"a.txt"});
  // This queued answer is used by the first message box, the question.
  test.dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  form->loadSamplesButton()->click();
  EXPECT_EQ(test.desktop.openedFolders,
            std::vector<QString>({platform.programFolder + "/Samples/"}));
  EXPECT_EQ(questions().size(), 1);  // and no message after it
  EXPECT_EQ(test.dialogs.shown.size(), 1u);
}

// With no file manager to open it, the user is told so and where the
// sample files are, in a plain message after the question.
TEST_F(LoadSamplesTest, AFolderThatCannotBeOpenedIsNamedInAMessage) {
  recordSamples({"a.txt"});
  // With foldersOpen false, the desktop double refuses to open the folder.
  test.desktop.foldersOpen = false;
  test.dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  form->loadSamplesButton()->click();
  const QString folder = platform.programFolder + "/Samples/";
  // The second dialog is the notice that follows the question.
  ASSERT_EQ(test.dialogs.shown.size(), 2u);
  const auto& told = test.dialogs.shown[1];
  EXPECT_TRUE(told.text.startsWith("The folder of the sample files could not be opened"))
      << qPrintable(told.text);
  // The folder path, with its trailing slash, forms the message's last line.
  EXPECT_TRUE(told.text.endsWith("\n" + folder)) << qPrintable(told.text);
  EXPECT_EQ(told.title, ApplicationTitle());
  EXPECT_EQ(told.buttons, MessageButtons::Ok);
  EXPECT_EQ(told.icon, MessageIcon::None);
  // The file is listed even though the folder could not be opened.
  EXPECT_EQ(rows(), QStringList({samplePath("a.txt")}));
}

TEST_F(LoadSamplesTest, ClosingTheWindowWhileTheRecordIsReadEndsTheCommand) {
  recordSamples({"a.txt", "b.txt"});
  int pumps = 0;
  // The hook runs while the record is read. Closing the window from inside it must end the command
  // after one pump, with no rows added and no dialog shown.
  test.pump.onPump = [&](int) {
    ++pumps;
    form->close();
  };
  form->loadSamplesButton()->click();
  EXPECT_EQ(pumps, 1);
  EXPECT_EQ(form->fileList().count(), 0);
  EXPECT_TRUE(test.dialogs.shown.empty());
}

TEST_F(LoadSamplesTest, AFailureIsReportedUnderTheButtonAtLine100) {
  recordSamples({"a.txt"});
  test.pump.onPump = [&](int) { throw Failure(FailureKind::OutOfMemory); };
  form->loadSamplesButton()->click();
  // Cleared before the checks so that no later pump throws.
  test.pump.onPump = nullptr;
  EXPECT_EQ(test.dialogs.messages(),
            QStringList({ApplicationErrorText(load_samples_step::kProcedure, 100,
                                              DescriptionOf(FailureKind::OutOfMemory))}));
  // The failure ends the command before the question is asked.
  EXPECT_TRUE(questions().isEmpty());
}

}  // namespace
}  // namespace quillorn::testing
