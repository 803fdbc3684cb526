#include "platform/qt_settings_store.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStorageInfo>
#include <QStringList>

#include "platform/failure.h"

namespace quillorn {

namespace {

const QString kStoreName = QStringLiteral("Kestrune");
const QString kSection = QStringLiteral("Quillorn");

// How long a write waits for another writer's lock, and the age after which
// a lock is taken as left behind: a write holds it for milliseconds.
constexpr int kLockWaitMs = 3000;
constexpr int kAbandonedLockMs = 2000;

// The store's file. QSettings objects of one process share a cache of the
// file's content; a fresh object re-reads the file when it changed on disk.
class StoreFile : public QSettings {
 public:
  StoreFile() : QSettings(QSettings::IniFormat, QSettings::UserScope, kStoreName, kStoreName) {
    beginGroup(kSection);
  }
};

// A value as text. A list is what Qt makes of an unquoted text with commas
// that another program wrote into the file; it is joined back.
QString TextOf(const QVariant& value) {
  if (value.metaType().id() == QMetaType::QStringList) return value.toStringList().join(u',');
  return value.toString();
}

// QSettings waits without limit for the file's lock. A lock that cannot be
// cleared (a folder in its place, a writer that hangs) would freeze the
// program, so wait a bounded time here first. Other lock problems (no
// folder yet, no permission) are left to QSettings, which reports them.
void WaitForLock(const QString& file_name) {
  QLockFile lock(file_name + QStringLiteral(".lock"));
  lock.setStaleLockTime(kAbandonedLockMs);
  if (!lock.tryLock(kLockWaitMs) && lock.error() == QLockFile::LockFailedError)
    throw Failure(FailureKind::PermissionDenied);
}

FailureKind KindOfAccessError(const QString& file_name) {
  const QStorageInfo volume(QFileInfo(file_name).absolutePath());
  if (volume.isValid() && volume.bytesAvailable() == 0) return FailureKind::DiskFull;
  return FailureKind::PermissionDenied;
}

// A change that could not be written stays in the process's cache, where
// later reads would see it and the next write would store it after all. Put
// the key back as the file had it.
void TakeBack(QSettings& store, const QString& key, const QVariant& previous) {
  if (previous.isValid())
    store.setValue(key, previous);
  else
    store.remove(key);
  store.sync();
}

// Writes text under key and syncs the file; the status Qt reports.
QSettings::Status WriteOnce(const QString& key, const QString& text) {
  StoreFile store;
  // Before setValue: an object with an unsaved change syncs (and so may
  // wait for the lock) when it is destroyed.
  WaitForLock(store.fileName());
  const QVariant previous = store.value(key);
  store.setValue(key, text);
  store.sync();
  if (store.status() == QSettings::AccessError) {
    TakeBack(store, key, previous);
    throw Failure(KindOfAccessError(store.fileName()));
  }
  return store.status();
}

// The files QSettings opens for the store: its own and the organisation's
// fallback file beside its folder. Found through a probe object whose own
// file never exists, because constructing a StoreFile already reads them.
QStringList FilesOfTheStore() {
  const QSettings probe(QSettings::IniFormat, QSettings::UserScope,
                        QStringLiteral(".quillorn-settings-probe"));
  const QString folder = QFileInfo(probe.fileName()).absolutePath();
  return {folder + u'/' + kStoreName + u'/' + kStoreName + QStringLiteral(".ini"),
          folder + u'/' + kStoreName + QStringLiteral(".ini")};
}

// QSettings opens its files with a blocking read, so a FIFO there would
// stop the program for good. Anything that exists and is neither a regular
// file nor a folder (which QSettings itself reports) is refused.
bool StoreFilesAreSafeToOpen() {
  for (const QString& file : FilesOfTheStore()) {
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) == 0 && !S_ISREG(info.st_mode) &&
        !S_ISDIR(info.st_mode))
      return false;
  }
  return true;
}

}  // namespace

std::optional<QString> QtSettingsStore::read(const QString& key) {
  if (!StoreFilesAreSafeToOpen()) return std::nullopt;
  StoreFile store;
  store.sync();
  const QVariant value = store.value(key);
  if (!value.isValid()) return std::nullopt;
  return TextOf(value);
}

void QtSettingsStore::write(const QString& key, const QString& text) {
  if (!StoreFilesAreSafeToOpen()) throw Failure(FailureKind::NotARegularFile);
  QSettings::Status status = WriteOnce(key, text);
  // A file Qt cannot parse is replaced by a clean one at the first write,
  // and that write reports a format error although the value was stored.
  // A second write tells whether the file is now sound.
  if (status == QSettings::FormatError) status = WriteOnce(key, text);
  if (status != QSettings::NoError) throw Failure(FailureKind::InputOutputError);
}

}  // namespace quillorn
