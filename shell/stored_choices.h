#pragma once

#include <QString>

namespace quillorn {

class ChoicesWindow;
class SettingsStore;

// What the store handlers keep of a control: each goes on with the value
// unsaved when the store refuses it, since the control keeps what the user
// chose.
void StoreSelectedOperation(SettingsStore& settings, ChoicesWindow& window);
// Both buttons on a click of either, "Option1" first.
void StoreOptionPair(SettingsStore& settings, ChoicesWindow& window);
void StoreOutputFolder(SettingsStore& settings, ChoicesWindow& window);

// Start-up puts the user's last choices back, one control per call, in the
// order declared here. Each call sets its control quietly and then stores
// the control's value once, as its store handler does, so that the store
// holds the value afterwards also when the control already showed it.
//
// Each throws Failure when the stored text is no valid value for its
// control; the control then keeps its state and nothing is stored.

// Selects the selector row stored under "Combo1" (default 0). -1 selects no
// row; any other index outside the list throws Failure InvalidArgument.
void RestoreSelectedOperation(SettingsStore& settings, ChoicesWindow& window);

// Sets "Apply same change to all files" from "Option1" (default true) and
// stores only "Option1": the pair's store would write "Option2" too, before
// RestoreAskForEachFile has read it.
void RestoreSameChangeForAllFiles(SettingsStore& settings, ChoicesWindow& window);

// Sets "Ask and apply different change for each file" from "Option2"
// (default false) and stores both buttons. Run after
// RestoreSameChangeForAllFiles: when both are stored as true, this one ends
// selected.
void RestoreAskForEachFile(SettingsStore& settings, ChoicesWindow& window);

// Sets the output folder field to "Output Folder", or to default_folder
// when that key was never written.
void RestoreOutputFolder(SettingsStore& settings, ChoicesWindow& window,
                         const QString& default_folder);

}  // namespace quillorn
