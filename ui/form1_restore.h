#pragma once

#include <QString>

namespace quillorn {

class Form1;

// Start-up puts the user's last choices back into the window, one control per
// call, in the order declared here. Each call sets its control without the
// control's own signals and then stores the control's value once, as its
// store handler does, so that the store holds the value afterwards also when
// the control already showed it. Like the handlers, they go on without
// storing when the store refuses a write.
//
// Each throws Failure when the stored text is no valid value for its
// control; the control then keeps its state and nothing is stored.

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
