#pragma once

#include <QString>
#include <optional>

namespace quillorn {

// The per-user settings store: text values under keys of the program's one
// section. Reads go to the store each time; writes are on disk on return.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The stored text, or nothing when the key was never written.
  virtual std::optional<QString> read(const QString& key) = 0;

  // Stores text under key. Throws Failure when the store cannot be written.
  virtual void write(const QString& key, const QString& text) = 0;
};

}  // namespace quillorn
