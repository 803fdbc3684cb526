#include "shell/settings.h"

#include "platform/settings_store.h"

namespace quillorn {

QString GetSetting(SettingsStore& store, const QString& key, const QString& default_text) {
  return store.read(key).value_or(default_text);
}

void SaveSetting(SettingsStore& store, const QString& key, const QString& text) {
  store.write(key, text);
}

QString TruthText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace quillorn
