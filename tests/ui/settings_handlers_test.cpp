/*
 * Tests how the main window keeps its controls in a settings store and how the restore functions
 * set those controls from stored text. Most tests use the fixture's in-memory store, which records
 * every value, the order of written keys and any dialogs shown. They also check what happens when
 * writes are refused and when stored text is malformed. The final suite uses the real INI-backed
 * store in a private configuration folder, so choices made in one window must come back in the
 * next.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "platform/platform.h"
#include "platform/qt_settings_store.h"
#include "shell/settings.h"
#include "support/private_config_folder.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/main_window_restore.h"

namespace quillorn::testing {
namespace {

const QString kDesktopDefault = QStringLiteral("/home/ada/Desktop/");

// The four restore steps in the order start-up runs them.
void RestoreAll(MainWindow& form) {
  RestoreSelector(form);
  RestoreSameChangeOption(form);
  RestoreAskForEachOption(form);
  // RestoreOutputFolder falls back to kDesktopDefault when nothing is stored under "Output
  // Folder"; the first-start test and the refused-writes test both expect this default in the
  // field.
  RestoreOutputFolder(form, kDesktopDefault);
}

class SettingsHandlersTest : public MainWindowTest {
 protected:
  // The window has started (and stored what it restored); each test starts
  // from an empty store and sees only what the handlers do afterwards.
  void SetUp() override {
    createForm();
    store().values.clear();
    store().writtenKeys.clear();
    // Dialogs are cleared as well, so a test that expects no report sees only the dialogs its own
    // steps opened.
    test.dialogs.shown.clear();
  }

  MemorySettingsStore& store() { return test.settings; }
  // A missing key reads as "<absent>", so it fails against any expected value instead of quietly
  // matching an empty string.
  QString stored(const QString& key) { return store().values.value(key, "<absent>"); }
};

TEST_F(SettingsHandlersTest, FirstStartRestoresTheDefaultsAndStoresThemAll) {
  // SetUp emptied the store, so every restore falls back to its default and writes it: "0" for the
  // selector, "True" and "False" for the two options, and the desktop folder for the output field.
  RestoreAll(*form);
  EXPECT_EQ(form->operationSelector()->currentIndex(), 0);
  EXPECT_TRUE(form->sameChangeOption()->isChecked());
  EXPECT_FALSE(form->eachFileOption()->isChecked());
  EXPECT_EQ(form->outputFolderField()->text(), kDesktopDefault);
  const QHash<QString, QString> expected = {{"Combo1", "0"},
                                            {"Option1", "True"},
                                            {"Option2", "False"},
                                            {"Output Folder", kDesktopDefault}};
  EXPECT_EQ(store().values, expected);
  EXPECT_TRUE(test.dialogs.shown.empty());
}

// This is a plain test rather than the fixture, because the fixture clears the store after the
// window is built. Here "6" is stored first, and building the window must both show row 6 and
// leave "6" in the store.
TEST(SettingsHandlersStartTest, FillingTheSelectorLeavesTheStoredChoiceForTheRestore) {
  TestPlatform test;
  test.settings.values.insert("Combo1", "6");
  MainWindow form(test.platform);
  EXPECT_EQ(form.operationSelector()->currentIndex(), 6);
  EXPECT_EQ(test.settings.values.value("Combo1"), "6");
}

TEST_F(SettingsHandlersTest, ChangingTheSelectedRowStoresItsIndex) {
  form->operationSelector()->setCurrentIndex(5);
  EXPECT_EQ(stored("Combo1"), "5");
  form->operationSelector()->setCurrentIndex(-1);
  // A selection of -1 (no row) is stored like any other index, one write per change.
  EXPECT_EQ(stored("Combo1"), "-1");
  EXPECT_EQ(store().writtenKeys, (std::vector<QString>{"Combo1", "Combo1"}));
}

TEST_F(SettingsHandlersTest, ClickingAnOptionStoresBothButtonsSameChangeFirst) {
  QTest::mouseClick(form->eachFileOption(), Qt::LeftButton);
  EXPECT_EQ(stored("Option1"), "False");
  EXPECT_EQ(stored("Option2"), "True");
  QTest::mouseClick(form->sameChangeOption(), Qt::LeftButton);
  EXPECT_EQ(stored("Option1"), "True");
  EXPECT_EQ(stored("Option2"), "False");
  // Each click stores both keys, Option1 first, so two clicks give four writes in this order.
  EXPECT_EQ(store().writtenKeys,
            (std::vector<QString>{"Option1", "Option2", "Option1", "Option2"}));
}

// A store that refuses every write costs the values, not the program: the
// controls take the user's choices and no report is shown.
TEST_F(SettingsHandlersTest, UnwritableStoreLeavesTheControlsWorking) {
  // The field is cleared before the store is emptied, so any write this clear causes cannot
  // remain. Typing into the empty field then yields exactly "/srv".
  form->outputFolderField()->clear();
  store().values.clear();
  store().refuseWrites = true;
  form->operationSelector()->setCurrentIndex(3);
  QTest::mouseClick(form->eachFileOption(), Qt::LeftButton);
  QTest::keyClicks(form->outputFolderField(), "/srv");
  EXPECT_EQ(form->operationSelector()->currentIndex(), 3);
  EXPECT_TRUE(form->eachFileOption()->isChecked());
  EXPECT_EQ(form->outputFolderField()->text(), "/srv");
  EXPECT_TRUE(store().values.isEmpty());
  EXPECT_TRUE(test.dialogs.shown.empty());
}

// The restore reads stored values even when the store refuses writes. "Output Folder" is not
// stored here, so the field shows the default.
TEST_F(SettingsHandlersTest, UnwritableStoreStillLetsTheRestoreSetTheControls) {
  store().values = {{"Combo1", "4"}, {"Option1", "False"}, {"Option2", "True"}};
  store().refuseWrites = true;
  RestoreAll(*form);
  EXPECT_EQ(form->operationSelector()->currentIndex(), 4);
  EXPECT_TRUE(form->eachFileOption()->isChecked());
  EXPECT_EQ(form->outputFolderField()->text(), kDesktopDefault);
}

// Stored selector texts and the row each one selects.
struct SelectorCase {
  const char* stored;
  int row;
};

class SelectorRestoreTest : public SettingsHandlersTest,
                            public ::testing::WithParamInterface<SelectorCase> {};

// After the restore the row is written back as plain integer text, so a stored "2.5" becomes "2".
TEST_P(SelectorRestoreTest, SelectsTheStoredRowAndStoresItsIndex) {
  store().values.insert("Combo1", GetParam().stored);
  RestoreSelector(*form);
  EXPECT_EQ(form->operationSelector()->currentIndex(), GetParam().row);
  EXPECT_EQ(stored("Combo1"), QString::number(GetParam().row));
}

// Halves go to the even row (2.5 selects 2, 3.5 selects 4), surrounding spaces are ignored, and -1
// selects no row.
INSTANTIATE_TEST_SUITE_P(Rows, SelectorRestoreTest,
                         ::testing::Values(SelectorCase{"2.5", 2}, SelectorCase{"3.5", 4},
                                           SelectorCase{" 7 ", 7}, SelectorCase{"8", 8},
                                           SelectorCase{"-1", -1}));

// Stored selector texts that are no row of the nine.
class BadSelectorRestoreTest : public SettingsHandlersTest,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(BadSelectorRestoreTest, FailsAndLeavesTheSelectorAsItWas) {
  // The selector is moved to 3 and the key log is cleared first, so the checks show that a failed
  // restore neither moves the selector nor writes anything.
  form->operationSelector()->setCurrentIndex(3);
  store().writtenKeys.clear();
  store().values.insert("Combo1", GetParam());
  EXPECT_THROW(RestoreSelector(*form), Failure);
  EXPECT_EQ(form->operationSelector()->currentIndex(), 3);
  EXPECT_TRUE(store().writtenKeys.empty());
}

// "9" and "12" lie past the last of the nine rows (0 to 8), "-2" lies below -1, "abc" is no
// number, and "40000" is out of range.
INSTANTIATE_TEST_SUITE_P(Texts, BadSelectorRestoreTest,
                         ::testing::Values("12", "9", "-2", "abc", "40000"));

// Stored option texts, and the buttons selected and stored after restoring
// both.
struct OptionCase {
  const char* sameChangeOption;
  const char* eachFileOption;
  // These are the expected states of the two buttons after both restores, and the texts expected
  // under Option1 and Option2.
  bool option1Selected;
  bool option2Selected;
};

class OptionRestoreTest : public SettingsHandlersTest,
                          public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionRestoreTest, SetsBothButtonsAndStoresWhatTheyShow) {
  const OptionCase& c = GetParam();
  store().values = {{"Option1", c.sameChangeOption}, {"Option2", c.eachFileOption}};
  RestoreSameChangeOption(*form);
  RestoreAskForEachOption(*form);
  EXPECT_EQ(form->sameChangeOption()->isChecked(), c.option1Selected);
  EXPECT_EQ(form->eachFileOption()->isChecked(), c.option2Selected);
  EXPECT_EQ(stored("Option1"), TruthText(c.option1Selected));
  EXPECT_EQ(stored("Option2"), TruthText(c.option2Selected));
}

// Case is ignored ("false", "TRUE"), "0" reads as false and "-1" as true. When both texts are
// true, restoring eachFile last unchecks sameChange, since the buttons exclude each other. Two
// false texts leave neither button checked.
INSTANTIATE_TEST_SUITE_P(
    Pairs, OptionRestoreTest,
    ::testing::Values(OptionCase{"True", "False", true, false},
                      OptionCase{"True", "True", false, true},  // the second one wins
                      OptionCase{"False", "False", false, false},
                      OptionCase{"false", "TRUE", false, true},
                      OptionCase{"0", "-1", false, true}));

TEST_F(SettingsHandlersTest, BothOptionsClearedStillLetTheUserSelectOne) {
  store().values = {{"Option1", "False"}, {"Option2", "False"}};
  RestoreSameChangeOption(*form);
  RestoreAskForEachOption(*form);
  // Even with neither button checked after the restore, each click still checks the clicked button
  // and clears the other.
  QTest::mouseClick(form->eachFileOption(), Qt::LeftButton);
  QTest::mouseClick(form->sameChangeOption(), Qt::LeftButton);
  EXPECT_TRUE(form->sameChangeOption()->isChecked());
  EXPECT_FALSE(form->eachFileOption()->isChecked());
}

// A text that is no truth value throws Failure; the buttons keep the states the window started
// with and nothing is written.
TEST_F(SettingsHandlersTest, OptionThatIsNoTruthValueFailsAndKeepsItsButton) {
  store().values = {{"Option1", "yes"}, {"Option2", "maybe"}};
  EXPECT_THROW(RestoreSameChangeOption(*form), Failure);
  EXPECT_THROW(RestoreAskForEachOption(*form), Failure);
  EXPECT_TRUE(form->sameChangeOption()->isChecked());
  EXPECT_FALSE(form->eachFileOption()->isChecked());
  EXPECT_TRUE(store().writtenKeys.empty());
}

// The program's own INI store, in a private configuration folder.
class StoredChoicesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(config_.isValid()); }

  // Declared before store_, so the folder exists before the store is constructed and is destroyed
  // only after it.
  PrivateConfigFolder config_;
  TestPlatform test_;
  QtSettingsStore store_;
  // Every service comes from the test fakes except the settings store, which is the real store_.
  Platform platform_{test_.files,   test_.dialogs, test_.pump,   store_,
                     test_.desktop, test_.clock,   test_.random, test_.programFolder.path()};
};

TEST_F(StoredChoicesTest, ChoicesMadeInOneWindowAreRestoredInTheNext) {
  {
    // The first window lives only in this block; its handlers store each change, and it is
    // destroyed before the second window reads them back.
    MainWindow first(platform_);
    RestoreAll(first);
    first.operationSelector()->setCurrentIndex(4);
    first.eachFileOption()->click();
    first.outputFolderField()->setText("/srv/results/");
  }
  MainWindow second(platform_);
  RestoreAll(second);
  EXPECT_EQ(second.operationSelector()->currentIndex(), 4);
  EXPECT_FALSE(second.sameChangeOption()->isChecked());
  EXPECT_TRUE(second.eachFileOption()->isChecked());
  EXPECT_EQ(second.outputFolderField()->text(), "/srv/results/");
}

}  // namespace
}  // namespace quillorn::testing
