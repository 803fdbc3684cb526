#pragma once

#include <QString>

namespace quillorn {

class MainWindow;

// The restoring steps of start-up applied to one main window, one control
// at a time, so that tests can run each on its own; start-up runs them all
// through its sequence. shell/stored_choices.h holds what each does.

// Selects the selector row stored under "Combo1" (default 0). -1 selects no
// row; any other index outside the list throws Failure InvalidArgument.
void RestoreSelector(MainWindow& form);

// Sets "Apply same change to all files" from "Option1" (default true) and
// stores only "Option1": the pair's click handler would store "Option2" too,
// before RestoreAskForEachOption has read it.
void RestoreSameChangeOption(MainWindow& form);

// Sets "Ask and apply different change for each file" from "Option2"
// (default false) and stores both buttons. Run after RestoreSameChangeOption: when
// both are stored as true, this one ends selected.
void RestoreAskForEachOption(MainWindow& form);

// Sets the output folder field to "Output Folder", or to default_folder
// when that key was never written.
void RestoreOutputFolder(MainWindow& form, const QString& default_folder);

}  // namespace quillorn
