#pragma once

#include "platform/settings_store.h"

namespace quillorn {

// The settings store as one INI file per user, Kestrune/Kestrune.ini in the
// user's configuration folder ($XDG_CONFIG_HOME, by default ~/.config), with
// every value as text in the group "Quillorn".
//
// Each call opens the file anew and keeps nothing between calls, so a value
// another running copy wrote is seen at the next read and the last write
// wins. Reading never fails: an unreadable or garbled file reads as absent
// values, and so does a FIFO, device or socket in the file's place, which is
// never opened.
class QtSettingsStore : public SettingsStore {
 public:
  std::optional<QString> read(const QString& key) override;

  // On disk when it returns. Throws Failure PermissionDenied when the file
  // cannot be written (or stays locked by another writer), DiskFull when its
  // volume has no room left, NotARegularFile when a FIFO, device or socket
  // is in the file's place, InputOutputError otherwise.
  void write(const QString& key, const QString& text) override;
};

}  // namespace quillorn
