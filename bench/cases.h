#pragma once

#include <QString>
#include <QStringList>

#include "text_ops/operations.h"

namespace quillorn::bench {

// Each group of cases writes its data under work. self is this program, run
// again as a child where a case measures a process's peak memory.
void RunCoreCases(const QString& work, const QString& self);

// Whole runs through the real main window, shown (scripted answers); with
// the memory case, also a very long list for its peak memory.
void RunWindowCases(const QString& work, const QString& self, bool with_memory_case);

// "Add All File(s) In Folder" through the real, shown window against find.
void RunScanCases(const QString& work);

// Runs the window and scan cases in child processes on an X server (xcb):
// once without the accessibility bridge and, for the window cases, once
// with it.
void RunOnDisplay(const QString& work, const QString& self, bool window_cases, bool scan_cases);

// Re-runs over outputs that already exist: the same text (nothing is
// rewritten) and another text (every output replaced, the old one trashed).
void RunRerunCases(const QString& work);

// The command line's batch mode with its run journal and without one.
void RunJournalCases(const QString& work);

// The real program's batch mode as a whole command against cp, sed, cat and
// a plain Python loop: new outputs, outputs all replaced, one large file.
void RunCliCases(const QString& work);

// The core's work for a folder: the operation applied to every file of in,
// each result written to out under its name with ".txt".
void ApplyToFolder(const Operation& operation, const QString& in, const QString& out);

// Child-process entry points.
int ApplyLineStartsOnce(const QString& source, const QString& output);
// A whole run of "Add enter to beginning of first line" through the window
// over every file of folder, repeated to fill a list of rows rows; prints
// the process's peak memory.
int RunManyRowsOnce(const QString& folder, int rows, const QString& output);

}  // namespace quillorn::bench
