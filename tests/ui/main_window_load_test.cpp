/*
 * Tests what creating the main window does at start-up. A first start records the sample folder
 * and stores default choices. A later start restores the stored selector index, options and output
 * folder and keeps the record. A bad stored value or a missing home folder costs one Application
 * Error report at its line while the other steps still run. The web site opens only on a draw that
 * yields seven.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

#include "file_list/file_list_model.h"
#include "platform/application_title.h"
#include "platform/error_report.h"
#include "platform/product.h"
#include "shell/start_up_steps.h"
#include "support/temp_files.h"
#include "ui/main_window.h"
#include "ui/main_window_fixture.h"

namespace quillorn {
namespace {

class FormLoadTest : public testing::MainWindowTest {
 protected:
  // Writes a non-empty file into the program folder's Samples folder, so the first-start record
  // has something in it.
  void addSample(const QString& name) {
    QDir(test.programFolder.path()).mkpath("Samples");
    QFile file(test.programFolder.filePath("Samples/" + name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("sample\n");
  }
  QStringList reports() const {
    QStringList texts;
    for (const auto& d : test.dialogs.shown)
      if (d.title == QStringLiteral("Application Error")) texts << d.text;
    return texts;
  }
  // Missing keys read as "<absent>", which tells an unwritten key apart from an empty value.
  QString stored(const QString& key) const { return test.settings.values.value(key, "<absent>"); }
};

TEST_F(FormLoadTest, FirstStartRecordsTheSamplesAndStoresTheDefaults) {
  addSample("a.txt");
  createForm();
  // With one sample, the snapshot is not empty and is written exactly once.
  EXPECT_NE(stored("Snapshot"), QString());
  EXPECT_EQ(std::count(test.settings.writtenKeys.begin(), test.settings.writtenKeys.end(),
                       QStringLiteral("Snapshot")),
            1);
  EXPECT_EQ(form->fileList().count(), 0);
  EXPECT_EQ(form->operationSelector()->currentIndex(), 0);
  EXPECT_EQ(form->operationSelector()->count(), 9);
  EXPECT_TRUE(form->sameChangeOption()->isChecked());
  EXPECT_FALSE(form->eachFileOption()->isChecked());
  // The default output folder is the home folder with a trailing slash.
  const QString home = test.homeFolder.path() + u'/';
  EXPECT_EQ(form->outputFolderField()->text(), home);
  EXPECT_EQ(stored("Combo1"), "0");
  // Booleans are stored as the text "True" or "False".
  EXPECT_EQ(stored("Option1"), "True");
  EXPECT_EQ(stored("Option2"), "False");
  EXPECT_EQ(stored("Output Folder"), home);
  EXPECT_TRUE(test.dialogs.shown.empty());
  EXPECT_EQ(form->windowTitle(), kProductTitle);
}

TEST_F(FormLoadTest, ProductTitleWithoutBlankBecomesTheApplicationTitle) {
  SetApplicationTitle("something else");
  createForm();
  // A title set beforehand does not last: creating the form makes the application title
  // "Quillorn".
  EXPECT_EQ(ApplicationTitle(), "Quillorn");
}

TEST_F(FormLoadTest, EmptySampleFolderIsRecordedTwiceAsEmpty) {
  createForm();
  // With no sample files, the record is an empty value, and the Snapshot key is written twice
  // rather than once.
  EXPECT_EQ(stored("Snapshot"), QString());
  EXPECT_EQ(std::count(test.settings.writtenKeys.begin(), test.settings.writtenKeys.end(),
                       QStringLiteral("Snapshot")),
            2);
}

TEST_F(FormLoadTest, LaterStartBringsBackTheLastChoicesAndKeepsTheRecord) {
  addSample("new.txt");
  // A stored Snapshot marks a later start, so new.txt is not recorded and the value stays "kept".
  test.settings.values = {{"Snapshot", "kept"},   {"Combo1", "8"},
                          {"Option1", "False"},   {"Option2", "True"},
                          {"Output Folder", "/srv/out"}};
  QDir desktop(test.homeFolder.filePath("Desktop"));
  desktop.mkpath(".");
  // The desktop folder is given to the double, yet the stored output folder still wins.
  test.desktop.desktop = desktop.path();
  createForm();
  EXPECT_EQ(stored("Snapshot"), "kept");
  EXPECT_EQ(form->operationSelector()->currentIndex(), 8);
  EXPECT_TRUE(form->eachFileOption()->isChecked());
  EXPECT_EQ(form->outputFolderField()->text(), "/srv/out");
  EXPECT_TRUE(test.dialogs.shown.empty());
}

TEST_F(FormLoadTest, BadStoredIndexCostsOneReportAndTheRestIsRestored) {
  test.settings.values = {{"Snapshot", "kept"}, {"Combo1", "12"}, {"Option2", "True"},
                          {"Output Folder", "/srv/out"}};
  createForm();
  EXPECT_EQ(reports(), QStringList{ApplicationErrorText(start_up_step::kProcedure, 150,
                                                        "Invalid procedure call or argument")});
  EXPECT_TRUE(form->eachFileOption()->isChecked());
  EXPECT_EQ(form->outputFolderField()->text(), "/srv/out");
}

TEST_F(FormLoadTest, NoDesktopOrHomeFolderIsReportedAndTheFieldKeepsItsText) {
  test.desktop.home.clear();
  test.settings.values = {{"Snapshot", "kept"}, {"Output Folder", "/srv/out"}};
  createForm();
  EXPECT_EQ(reports(), QStringList{ApplicationErrorText(start_up_step::kProcedure, 156,
                                                        "Invalid procedure call or argument")});
  EXPECT_EQ(form->outputFolderField()->text(), QString());
}

TEST_F(FormLoadTest, TheWebSiteOpensOnADrawOfSevenOnly) {
  // The code under test maps a draw to int(draw*100)+1: 0.06 gives 7 and opens the site, while
  // 0.07 gives 8 and 0.99 gives 100, and neither opens it.
  for (const double draw : {0.06, 0.07, 0.99}) {
    // Each draw gets a fresh platform, so the count of opened URLs starts at zero.
    testing::TestPlatform platform;
    platform.random.draws = {draw};
    platform.clock.seconds = 4242;
    MainWindow window(platform.platform);
    const bool seven = int(draw * 100) + 1 == 7;
    EXPECT_EQ(platform.desktop.opened.size(), seven ? 1u : 0u) << draw;
    if (seven) EXPECT_EQ(platform.desktop.opened.front(), QUrl(kProductWebSite));
    // The generator is seeded from the clock's seconds.
    EXPECT_EQ(platform.random.seededWith, 4242u);
  }
}

}  // namespace
}  // namespace quillorn
