/*
 * Tests recording the names of the files beside the program under Samples into the settings, and
 * loading them back into the file list, using the TestPlatform doubles. The record is stored
 * scrambled under setting::kSnapshot, so storedRecord unscrambles it with the same pump and key.
 * Each load also asks whether to open the sample folder, and the fake desktop opens it only on a
 * Yes answer.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "file_list/file_list_model.h"
#include "platform/platform.h"
#include "platform/application_title.h"
#include "shell/sample_files.h"
#include "shell/scramble.h"
#include "shell/settings.h"
#include "support/test_platform.h"

namespace quillorn {
namespace {

class SampleFilesTest : public ::testing::Test {
 protected:
  testing::TestPlatform t;
  // This is a reference into t, so the code under test sees the same doubles the test inspects; t
  // is declared first so it exists when this is bound.
  Platform& platform = t.platform;
  FileListModel list;

  QString samplePath(const QString& name) const {
    return platform.programFolder + "/Samples/" + name;
  }
  // Each sample is an empty file. mkpath is repeated on every call and has no effect once the
  // folder exists.
  void putSample(const QString& name) {
    QDir().mkpath(platform.programFolder + "/Samples");
    QFile file(samplePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  void record() { ASSERT_TRUE(RecordSampleFiles(platform)); }
  void load() { ASSERT_TRUE(LoadSampleFiles(platform, list)); }

  // A closed-window outcome becomes a placeholder text, so it shows up as a mismatch and not as an
  // exception from the optional.
  QString storedRecord() {
    return UnscrambleText(t.pump, t.settings.values.value(setting::kSnapshot), kScrambleKey)
        .value_or("<window closed>");
  }
  QStringList rows() const {
    QStringList texts;
    // List rows are numbered from 1 to count().
    for (int i = 1; i <= list.count(); ++i) texts << list.textAt(i);
    return texts;
  }
};

TEST_F(SampleFilesTest, TheRecordHoldsTheFullPathsJoinedByBars) {
  for (const char* name : {"c.txt", "a.txt", "b.txt"}) putSample(name);
  record();
  // The samples are created as c, a, b but recorded as a|b|c, so the record is sorted by name.
  // Recording leaves the list untouched.
  EXPECT_EQ(storedRecord(), samplePath("a.txt") + "|" + samplePath("b.txt") + "|" +
                                samplePath("c.txt"));
  EXPECT_EQ(list.count(), 0);
}

TEST_F(SampleFilesTest, AMissingOrEmptySampleFolderGivesTheEmptyRecord) {
  record();
  EXPECT_EQ(t.settings.values.value(setting::kSnapshot, "<none>"), QString());
  QDir().mkpath(platform.programFolder + "/Samples");
  record();
  EXPECT_EQ(t.settings.values.value(setting::kSnapshot, "<none>"), QString());
}

TEST_F(SampleFilesTest, LoadingAddsTheRecordedFilesInOrderOnce) {
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) putSample(name);
  record();
  load();
  // The second load finds every recorded path already listed and adds nothing.
  load();
  EXPECT_EQ(rows(), QStringList({samplePath("a.txt"), samplePath("b.txt"), samplePath("c.txt")}));
}

TEST_F(SampleFilesTest, MissingListedAndLaterFilesAreNotAdded) {
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) putSample(name);
  record();
  QFile::remove(samplePath("b.txt"));
  putSample("d.txt");
  list.append(samplePath("c.txt"));
  load();
  // b, removed after recording, is skipped; d, created after recording, is not in the record; c
  // was already listed and is not repeated; a goes after it.
  EXPECT_EQ(rows(), QStringList({samplePath("c.txt"), samplePath("a.txt")}));
}

TEST_F(SampleFilesTest, AListedPathInOtherLetterCaseIsAddedAgain) {
  putSample("a.txt");
  record();
  list.append(samplePath("A.TXT"));
  load();
  // Matching is case-sensitive, so the listed "A.TXT" does not stop "a.txt" from being added.
  EXPECT_EQ(rows(), QStringList({samplePath("A.TXT"), samplePath("a.txt")}));
}

TEST_F(SampleFilesTest, TheQuestionIsAskedEveryTimeAlsoWithoutARecord) {
  load();
  load();
  EXPECT_EQ(list.count(), 0);
  // The question is shown on each load even with no record. With no answers queued, no folder is
  // opened.
  ASSERT_EQ(t.dialogs.shown.size(), 2u);
  for (const auto& shown : t.dialogs.shown) {
    EXPECT_EQ(shown.text, kOpenSampleFolderQuestion);
    EXPECT_EQ(shown.title, ApplicationTitle());
    EXPECT_EQ(shown.buttons, MessageButtons::YesNo);
    EXPECT_EQ(shown.icon, MessageIcon::None);
  }
  EXPECT_TRUE(t.desktop.openedFolders.empty());
}

TEST_F(SampleFilesTest, YesOpensTheSampleFolderBesideTheProgram) {
  t.dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  load();
  // The folder is passed with its final slash.
  EXPECT_EQ(t.desktop.openedFolders,
            std::vector<QString>{platform.programFolder + "/Samples/"});
}

TEST_F(SampleFilesTest, ClosingTheWindowWhileUnscramblingStopsTheLoad) {
  putSample("a.txt");
  record();
  // The first pump call closes the window, so the load returns false before it adds anything or
  // asks its question.
  t.pump.onPump = [&](int) { t.pump.markWindowClosed(); };
  EXPECT_FALSE(LoadSampleFiles(platform, list));
  EXPECT_EQ(list.count(), 0);
  EXPECT_TRUE(t.dialogs.shown.empty());
}

// Matching needs the exact text: an empty list never matches, and a different letter case or a
// trailing space does not match.
TEST(IsInFileList, ComparesEveryRowExactly) {
  FileListModel list;
  EXPECT_FALSE(IsInFileList(list, ""));
  list.append("/a/one.txt");
  list.append("/a/two.txt");
  EXPECT_TRUE(IsInFileList(list, "/a/two.txt"));
  EXPECT_FALSE(IsInFileList(list, "/a/TWO.txt"));
  EXPECT_FALSE(IsInFileList(list, "/a/two.txt "));
}

}  // namespace
}  // namespace quillorn
