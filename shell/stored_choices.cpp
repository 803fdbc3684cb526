/*
 * Moves the window's choices between its controls and the settings store. Store functions write a
 * control's current value and go on when the store refuses; restore functions read a key with a
 * default, set the control quietly, then write back what the control now shows.
 */
#include "shell/stored_choices.h"

#include "platform/failure.h"
#include "shell/choices_window.h"
#include "shell/setting_conversions.h"
#include "shell/settings.h"

namespace quillorn {

namespace {

// The default text goes through the same conversion as stored text.
bool StoredTruth(SettingsStore& settings, const QString& key, const QString& default_text) {
  return ToTruthValue(GetSetting(settings, key, default_text));
}

}  // namespace

void StoreSelectedOperation(SettingsStore& settings, ChoicesWindow& window) {
  SaveSettingOrGoOn(settings, setting::kOperationIndex, QString::number(window.selectedOperation()));
}

void StoreOptionPair(SettingsStore& settings, ChoicesWindow& window) {
  SaveSettingOrGoOn(settings, setting::kSameChangeForAll, TruthText(window.sameChangeForAllFiles()));
  SaveSettingOrGoOn(settings, setting::kAskForEachFile, TruthText(window.askForEachFile()));
}

void StoreOutputFolder(SettingsStore& settings, ChoicesWindow& window) {
  SaveSettingOrGoOn(settings, setting::kOutputFolder, window.outputFolderText());
}

void RestoreSelectedOperation(SettingsStore& settings, ChoicesWindow& window) {
  const int index = ToWholeNumber(GetSetting(settings, setting::kOperationIndex, QStringLiteral("0")));
  // With five entries, "-1" and "4" pass while "5" throws before the selector is touched, so
  // nothing is stored.
  if (index < -1 || index >= window.operationCount()) throw Failure(FailureKind::InvalidArgument);
  window.selectOperationQuietly(index);
  // Writing back leaves a never-written key holding "0" afterwards.
  StoreSelectedOperation(settings, window);
}

void RestoreSameChangeForAllFiles(SettingsStore& settings, ChoicesWindow& window) {
  window.setSameChangeForAllFilesQuietly(
      StoredTruth(settings, setting::kSameChangeForAll, QStringLiteral("1")));
  SaveSettingOrGoOn(settings, setting::kSameChangeForAll, TruthText(window.sameChangeForAllFiles()));
}

void RestoreAskForEachFile(SettingsStore& settings, ChoicesWindow& window) {
  window.setAskForEachFileQuietly(StoredTruth(settings, setting::kAskForEachFile, QStringLiteral("0")));
  StoreOptionPair(settings, window);
}

void RestoreOutputFolder(SettingsStore& settings, ChoicesWindow& window,
                         const QString& default_folder) {
  // The default applies only to a never-written key; a stored empty text empties the field.
  window.setOutputFolderTextQuietly(GetSetting(settings, setting::kOutputFolder, default_folder));
  StoreOutputFolder(settings, window);
}

}  // namespace quillorn
