/*
 * Keeps settings in a hash, and can throw on writes as a refusing store would.
 */
#include "tests/support/memory_settings_store.h"

#include "platform/failure.h"

namespace quillorn::testing {

std::optional<QString> MemorySettingsStore::read(const QString& key) {
  const auto it = values.constFind(key);
  // An absent key gives no value, which is different from a key stored with empty text.
  if (it == values.constEnd()) return std::nullopt;
  return *it;
}

void MemorySettingsStore::write(const QString& key, const QString& text) {
  // A refused write throws before values or writtenKeys change.
  if (refuseWrites) throw Failure(FailureKind::PermissionDenied);
  values.insert(key, text);
  // Every successful write is logged in order, repeats of a key included.
  writtenKeys.push_back(key);
}

}  // namespace quillorn::testing
