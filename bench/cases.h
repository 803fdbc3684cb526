#pragma once

#include <QString>

namespace quillorn::bench {

// Each group of cases writes its data under work. self is this program, run
// again as a child where a case measures a process's peak memory.
void RunCoreCases(const QString& work, const QString& self);

// Whole runs through the real main window (offscreen, scripted answers).
void RunWindowCases(const QString& work);

// "Add All File(s) In Folder" through the real window against find.
void RunScanCases(const QString& work);

// Child-process entry points.
int ApplyLineStartsOnce(const QString& source, const QString& output);

}  // namespace quillorn::bench
