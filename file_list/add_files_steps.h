#pragma once

#include <QString>

// The step numbers of "Add File(s)", as its failure reports show them.
namespace quillorn::add_files_step {

// The procedure's identifier in its failure reports.
inline const QString kProcedure = QStringLiteral("Tallowin2021/08/31.Form1.PushButton4_Click");

constexpr int kOpenDialog = 112;
constexpr int kStopWhenCancelled = 114;
constexpr int kRowsOfChoice = 116;
constexpr int kAppendRow = 140;

}  // namespace quillorn::add_files_step
