// The program's own settings file, broken in the two ways a user's disk can
// break it: it cannot be written, or every value in it is garbage.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "file_list/file_list_model.h"
#include "platform/error_report.h"
#include "platform/qt_settings_store.h"
#include "shell/choose_output_folder_steps.h"
#include "shell/start_up_steps.h"
#include "support/private_config_folder.h"
#include "support/test_platform.h"
#include "ui/main_window.h"

namespace quillorn::testing {
namespace {

class SettingsFileFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(config_.isValid()); }
  QString iniPath() const { return config_.iniPath(); }
  QStringList reports() const {
    QStringList texts;
    for (const auto& d : test_.dialogs.shown)
      if (d.title == QStringLiteral("Application Error")) texts << d.text;
    return texts;
  }

  PrivateConfigFolder config_;
  TestPlatform test_;
  QtSettingsStore store_;
  Platform platform_{test_.files,   test_.dialogs, test_.pump,   store_,
                     test_.desktop, test_.clock,   test_.random, test_.programFolder.path()};
};

TEST_F(SettingsFileFaultsTest, UnwritableFileCostsTheValuesNotTheProgram) {
  // A folder where the file should be refuses every write, also for root.
  ASSERT_TRUE(QDir().mkpath(iniPath()));
  MainWindow form(platform_);
  // Only the sample record, which start-up makes itself, is reported; the
  // restored choices go on unsaved.
  EXPECT_EQ(reports(), (QStringList{
                           ApplicationErrorText(start_up_step::kProcedure, 110, "Permission denied"),
                           ApplicationErrorText(start_up_step::kProcedure, 126, "Permission denied"),
                       }));
  EXPECT_EQ(form.operationSelector()->currentIndex(), 0);
  EXPECT_TRUE(form.sameChangeOption()->isChecked());

  test_.dialogs.shown.clear();
  test_.dialogs.folderAnswers.push_back(QStringLiteral("/srv/results"));
  form.chooseOutputFolderButton()->click();
  EXPECT_EQ(reports(), QStringList{ApplicationErrorText(choose_output_folder_step::kProcedure, 104,
                                                        "Permission denied")});
  EXPECT_EQ(form.outputFolderField()->text(), QStringLiteral("/srv/results/"));
}

TEST_F(SettingsFileFaultsTest, GarbageInEveryKeyCostsOneReportPerRestoredValue) {
  ASSERT_TRUE(QDir().mkpath(config_.filePath("Kestrune")));
  QFile ini(iniPath());
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[Quillorn]\nCombo1=zz\nOption1=maybe\nOption2=\\x1\\x2\n"
            "Output%20Folder=\"\\0\\0\nLastFolder=@Invalid()\nExtension=\\\\\\\n"
            "Snapshot=\xff\xfe garbage\n\x01\x02\x03 not ini at all ===\n");
  ini.close();
  MainWindow form(platform_);
  const QStringList expected{
      ApplicationErrorText(start_up_step::kProcedure, 150, "Type mismatch"),
      ApplicationErrorText(start_up_step::kProcedure, 152, "Type mismatch"),
      ApplicationErrorText(start_up_step::kProcedure, 154, "Type mismatch"),
  };
  EXPECT_EQ(reports(), expected);
  EXPECT_TRUE(form.sameChangeOption()->isChecked());  // the layout's choice stays

  // The garbled sample record names no file: nothing is added, the question
  // is still asked.
  test_.dialogs.shown.clear();
  form.loadSamplesButton()->click();
  EXPECT_EQ(form.fileList().count(), 0);
  EXPECT_TRUE(reports().isEmpty());
  ASSERT_EQ(test_.dialogs.shown.size(), 1u);
  EXPECT_EQ(test_.dialogs.shown.front().buttons, MessageButtons::YesNo);
}

}  // namespace
}  // namespace quillorn::testing
