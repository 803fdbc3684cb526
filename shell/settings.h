#pragma once

#include <QString>

namespace quillorn {

class SettingsStore;

// Keys of the settings store.
namespace setting {
inline const QString kOperationIndex = QStringLiteral("Combo1");
inline const QString kSameChangeForAll = QStringLiteral("Option1");
inline const QString kAskForEachFile = QStringLiteral("Option2");
inline const QString kOutputFolder = QStringLiteral("Output Folder");
inline const QString kLastFolder = QStringLiteral("LastFolder");
inline const QString kLastFolderDot = QStringLiteral("LastFolderDot");
inline const QString kExtension = QStringLiteral("Extension");
inline const QString kSnapshot = QStringLiteral("Snapshot");
}  // namespace setting

// The stored text of key, or default_text when the key was never written.
// Whole-number and truth-value defaults are passed as their text ("0", "1",
// "False"). Reading never writes.
QString GetSetting(SettingsStore& store, const QString& key, const QString& default_text = {});

// Stores text under key. Throws Failure when the store cannot be written.
void SaveSetting(SettingsStore& store, const QString& key, const QString& text);

// Stores text under key; when the store refuses, goes on with the value
// unsaved. For the handlers that only keep a control's state in the store:
// they have no failure report of their own, and the control keeps what the
// user chose.
void SaveSettingOrGoOn(SettingsStore& store, const QString& key, const QString& text);

// How values are written: truth values as "True"/"False", numbers in decimal.
QString TruthText(bool value);

}  // namespace quillorn
