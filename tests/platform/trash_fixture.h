/*
 * Shared helpers for the trash tests: native byte paths, folder listings with hidden entries, the
 * path a trash record names, and a fixture that moves the home trash under a fresh temporary
 * folder through XDG_DATA_HOME.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QDir>
#include <QRegularExpression>
#include <climits>

#include "platform/real_file_system.h"
#include "support/temp_files.h"

namespace quillorn::testing {

inline QByteArray Native(const QString& path) { return path.toLocal8Bit(); }

inline QStringList EntriesOf(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The original path a trash record names, as a file manager restoring the
// file reads it.
inline QByteArray RecordedPath(const QString& record) {
  const QByteArray text = TempFolder::read(record);
  const QRegularExpression form(QStringLiteral(
      "^\\[Trash Info\\]\nPath=([^\n]+)\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n$"));
  // Anything but exactly the three-line form fails the test and yields an empty path.
  const QRegularExpressionMatch match = form.match(QString::fromLatin1(text));
  EXPECT_TRUE(match.hasMatch()) << text.toStdString();
  // Percent-decoding back to raw bytes lets names that are not UTF-8 compare exactly.
  return QByteArray::fromPercentEncoding(match.captured(1).toLatin1());
}

inline QByteArray CanonicalPath(const QString& path) {
  char buffer[PATH_MAX];
  // Yields an empty array when realpath fails, such as for a missing path.
  return ::realpath(Native(path).constData(), buffer) ? QByteArray(buffer) : QByteArray();
}

// Each test gets a home trash of its own.
class TrashTest : public ::testing::Test {
 protected:
  // data_home is made before this body runs; the old value is restored in the destructor, so the
  // move lasts only for the test.
  TrashTest() : saved_(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", Native(data_home.path())); }
  ~TrashTest() override { qputenv("XDG_DATA_HOME", saved_); }

  QString trashed(const QString& name) const { return data_home.file("Trash/files/" + name); }
  QString record(const QString& name) const { return data_home.file("Trash/info/" + name + ".trashinfo"); }
  QStringList trashedNames() const { return EntriesOf(data_home.file("Trash/files")); }

  FileSystem& files = RealFileSystem();
  TempFolder data_home;
  TempFolder folder;

 private:
  QByteArray saved_;
};

}  // namespace quillorn::testing
