#pragma once

#include <QString>
#include <QStringList>

#include "text_ops/operations.h"

namespace quillorn::bench {

// Each group of cases writes its data under work. self is this program, run
// again as a child where a case measures a process's peak memory.
void RunCoreCases(const QString& work, const QString& self);

// Whole runs through the real main window (offscreen, scripted answers).
void RunWindowCases(const QString& work, const QString& self);

// "Add All File(s) In Folder" through the real window against find.
void RunScanCases(const QString& work);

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
