#pragma once

#include <QString>

namespace quillorn {

class Form1;

// The restoring steps of start-up applied to one main window, one control
// at a time, so that tests can run each on its own; start-up runs them all
// through its sequence. shell/stored_choices.h holds what each does.

// Selects the selector row stored under "Combo1" (default 0). -1 selects no
// row; any other index outside the list throws Failure InvalidArgument.
void RestoreSelector(Form1& form);

// Sets "Apply same change to all files" from "Option1" (default true) and
// stores only "Option1": the pair's click handler would store "Option2" too,
// before RestoreOption2 has read it.
void RestoreOption1(Form1& form);

// Sets "Ask and apply different change for each file" from "Option2"
// (default false) and stores both buttons. Run after RestoreOption1: when
// both are stored as true, this one ends selected.
void RestoreOption2(Form1& form);

// Sets the output folder field to "Output Folder", or to default_folder
// when that key was never written.
void RestoreOutputFolder(Form1& form, const QString& default_folder);

}  // namespace quillorn
