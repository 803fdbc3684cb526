#pragma once

#include <QString>

namespace quillorn::bench {

// Each group of cases writes its data under work. self is this program, run
// again as a child where a case measures a process's peak memory.
void RunCoreCases(const QString& work, const QString& self);

// Child-process entry points.
int ApplyLineStartsOnce(const QString& source, const QString& output);

}  // namespace quillorn::bench
