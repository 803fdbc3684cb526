/*
 * Reads and writes setting texts through the store, and writes truth values as "True" or "False".
 */
#include "shell/settings.h"

#include <new>

#include "platform/failure.h"
#include "platform/settings_store.h"

namespace quillorn {

QString GetSetting(SettingsStore& store, const QString& key, const QString& default_text) {
  // When the store has no value for the key, the default text is returned.
  return store.read(key).value_or(default_text);
}

void SaveSetting(SettingsStore& store, const QString& key, const QString& text) {
  store.write(key, text);
}

// A failure or an allocation failure while saving is dropped, so the caller continues; any other
// exception still propagates.
void SaveSettingOrGoOn(SettingsStore& store, const QString& key, const QString& text) {
  try {
    SaveSetting(store, key, text);
  } catch (const Failure&) {
  } catch (const std::bad_alloc&) {
  }
}

QString TruthText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace quillorn
