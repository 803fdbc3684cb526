/*
 * Tests a settings store that keeps text values under one group in an INI file, with each test
 * given a fresh private user configuration folder. The tests need reads to follow the file as it
 * is now, so text another writer put there is seen. They also need writes to merge into that file
 * rather than overwrite it from memory. Failures reach callers as a Failure with a kind:
 * PermissionDenied when a folder or lock stands in the way, NotARegularFile for a FIFO. A write
 * cut short leaves the earlier value in force. Helpers read and replace the INI bytes directly, so
 * checks compare exact file contents.
 */
#include "platform/qt_settings_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <functional>

#include "platform/failure.h"
#include "support/file_size_limit.h"
#include "support/private_config_folder.h"

namespace quillorn {
namespace {

// Each test gets its own empty user configuration folder.
class QtSettingsStoreTest : public ::testing::Test {
 protected:
  // A fatal assert in SetUp ends the test before its body runs, so no store call happens without
  // the private folder.
  void SetUp() override { ASSERT_TRUE(config_.isValid()); }

  // These paths must match where the store writes, or iniBytes() gives "<unreadable>" and every
  // content check fails.
  QString storeFolder() const { return config_.filePath(QStringLiteral("Kestrune")); }
  QString iniPath() const { return storeFolder() + QStringLiteral("/Kestrune.ini"); }

  QByteArray iniBytes() const {
    QFile file(iniPath());
    // The marker makes a missing file compare unequal to any expected content, instead of equal to
    // an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
  }

  // Writes the file as another program (or another copy) would.
  void replaceIni(const QByteArray& bytes) const {
    // The store folder may not exist before the store's first write. A failed ASSERT here returns
    // from this helper only, not from the test.
    QDir().mkpath(storeFolder());
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

  // config_ is declared before store_, so it is built first and destroyed last.
  testing::PrivateConfigFolder config_;
  QtSettingsStore store_;
};

using testing::FileSizeLimit;

TEST_F(QtSettingsStoreTest, KeyNeverWrittenReadsAsNothing) {
  EXPECT_EQ(store_.read(QStringLiteral("Combo1")), std::nullopt);
  // Writing a different key must not bring Combo1 into being.
  store_.write(QStringLiteral("Option1"), QStringLiteral("True"));
  EXPECT_EQ(store_.read(QStringLiteral("Combo1")), std::nullopt);
}

TEST_F(QtSettingsStoreTest, WrittenTextsReadBackUnchanged) {
  // The comma, the "@Variant(" prefix and the empty string carry special meaning in QSettings' INI
  // format, so each must still come back as the exact text.
  const QList<std::pair<QString, QString>> values = {
      {QStringLiteral("Combo1"), QStringLiteral("0")},
      {QStringLiteral("Option1"), QStringLiteral("True")},
      {QStringLiteral("Output Folder"), QStringLiteral("/home/ann/My Results/")},
      {QStringLiteral("Snapshot"), QStringLiteral("/s/a,b.txt|/s/c.txt")},
      {QStringLiteral("Extension"), QStringLiteral("@Variant(x)")},
      {QStringLiteral("LastFolder"), QString()},
  };
  for (const auto& [key, text] : values) store_.write(key, text);
  for (const auto& [key, text] : values) EXPECT_EQ(store_.read(key), text) << key.toStdString();
}

TEST_F(QtSettingsStoreTest, FileHoldsPlainTextUnderTheProgramsGroup) {
  store_.write(QStringLiteral("Option1"), QStringLiteral("True"));
  store_.write(QStringLiteral("Combo1"), QStringLiteral("3"));
  store_.write(QStringLiteral("Output Folder"), QStringLiteral("/home/ann/Desktop/"));

  // Keys come out sorted and the space is escaped as %20, as QSettings writes INI keys.
  EXPECT_EQ(iniBytes(),
            "[Quillorn]\n"
            "Combo1=3\n"
            "Option1=True\n"
            "Output%20Folder=/home/ann/Desktop/\n");
}

TEST_F(QtSettingsStoreTest, ReadSeesWhatAnotherWriterPutInTheFile) {
  store_.write(QStringLiteral("Option1"), QStringLiteral("True"));
  ASSERT_EQ(store_.read(QStringLiteral("Option1")), QStringLiteral("True"));

  replaceIni("[Quillorn]\nOption1=False\nOutput%20Folder=/elsewhere/\n");

  // replaceIni changed the file behind the store, so a cached value would still read "True".
  EXPECT_EQ(store_.read(QStringLiteral("Option1")), QStringLiteral("False"));
  EXPECT_EQ(store_.read(QStringLiteral("Output Folder")), QStringLiteral("/elsewhere/"));
}

TEST_F(QtSettingsStoreTest, WriteKeepsTheOtherWritersValues) {
  store_.write(QStringLiteral("Option1"), QStringLiteral("True"));
  replaceIni("[Quillorn]\nOption1=True\nCombo1=5\n");

  store_.write(QStringLiteral("Option1"), QStringLiteral("False"));

  // Combo1=5 exists only in the file, so the write must have merged into it.
  EXPECT_EQ(iniBytes(), "[Quillorn]\nCombo1=5\nOption1=False\n");
}

TEST_F(QtSettingsStoreTest, HandEditedCommaListReadsAsItsText) {
  replaceIni("[Quillorn]\nExtension=txt,doc\n");
  EXPECT_EQ(store_.read(QStringLiteral("Extension")), QStringLiteral("txt,doc"));
}

TEST_F(QtSettingsStoreTest, GarbledFileReadsWithoutFailingAndIsReplacedByTheNextWrite) {
  QByteArray garbage;
  for (int i = 0; i < 2048; ++i) garbage.append(char((i * 7919) % 256));
  // This adds an unclosed group header, an unmatched quote and a malformed @Variant after 2048
  // bytes of noise.
  garbage.append("\n[Quillorn\nOption1=\"True\nx=@Variant(\x01\x02)\n");
  replaceIni(garbage);

  EXPECT_NO_THROW(store_.read(QStringLiteral("Option1")));
  EXPECT_NO_THROW(store_.read(QStringLiteral("x")));
  EXPECT_NO_THROW(store_.write(QStringLiteral("Option2"), QStringLiteral("False")));
  // The write has replaced the garbled file, so the new key reads back.
  EXPECT_EQ(store_.read(QStringLiteral("Option2")), QStringLiteral("False"));
}

// Ways to make the store unwritable that hold for root as well.
struct Obstacle {
  const char* name;
  // Runs on the store folder's path before any write, while the store folder is still absent.
  std::function<void(const QString& store_folder)> place;
};

class UnwritableStoreTest : public QtSettingsStoreTest,
                            public ::testing::WithParamInterface<Obstacle> {};

TEST_P(UnwritableStoreTest, WriteFailsWithPermissionDeniedAndStoresNothing) {
  GetParam().place(storeFolder());

  try {
    store_.write(QStringLiteral("Option1"), QStringLiteral("True"));
    ADD_FAILURE() << "write did not fail";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::PermissionDenied);
  }
  EXPECT_EQ(store_.read(QStringLiteral("Option1")), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, UnwritableStoreTest,
    ::testing::Values(
        Obstacle{"FolderInPlaceOfTheFile",
                 [](const QString& folder) { QDir().mkpath(folder + "/Kestrune.ini"); }},
        Obstacle{"FileInPlaceOfTheFolder",
                 [](const QString& folder) {
                   // A plain file at the folder's path keeps the store from creating its folder.
                   QFile file(folder);
                   file.open(QIODevice::WriteOnly);
                 }},
        Obstacle{"FolderInPlaceOfTheLock",
                 [](const QString& folder) { QDir().mkpath(folder + "/Kestrune.ini.lock"); }}),
    [](const ::testing::TestParamInfo<Obstacle>& info) { return info.param.name; });

// A FIFO where a settings file belongs would block the start for good; it
// is never opened: reads find nothing and writes fail.
TEST_F(QtSettingsStoreTest, FifoInPlaceOfASettingsFileIsNeverOpened) {
  // Both a FIFO inside the store folder and one beside it are tried in turn.
  for (const QString& fifo : {iniPath(), config_.filePath(QStringLiteral("Kestrune.ini"))}) {
    QDir().mkpath(storeFolder());
    // Opening a FIFO for reading waits for a writer, so any open by the store would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(store_.read(QStringLiteral("Option1")), std::nullopt);
    try {
      store_.write(QStringLiteral("Option1"), QStringLiteral("True"));
      ADD_FAILURE() << "write did not fail";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.kind(), FailureKind::NotARegularFile);
    }
    // Removing the FIFO lets the next path start from a clean folder.
    ASSERT_EQ(::unlink(QFile::encodeName(fifo).constData()), 0);
  }
}

TEST_F(QtSettingsStoreTest, ChangeThatCouldNotBeWrittenIsNeitherReadNorWrittenLater) {
  store_.write(QStringLiteral("Option1"), QStringLiteral("True"));
  {
    // The limit lasts only for this block, so the later write runs without it.
    const FileSizeLimit limit(8);
    EXPECT_THROW(store_.write(QStringLiteral("Option1"), QStringLiteral("False")), Failure);
  }
  // The value that could not be written must not linger in memory either.
  EXPECT_EQ(store_.read(QStringLiteral("Option1")), QStringLiteral("True"));

  store_.write(QStringLiteral("Combo1"), QStringLiteral("2"));

  // Writing Combo1 must not carry the failed Option1=False into the file.
  EXPECT_EQ(iniBytes(), "[Quillorn]\nCombo1=2\nOption1=True\n");
}

}  // namespace
}  // namespace quillorn
