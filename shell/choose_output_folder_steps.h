#pragma once

#include <QString>

// The step numbers of "Choose Output Folder", as its failure reports show them.
namespace quillorn::choose_output_folder_step {

// The procedure's identifier in its failure reports.
inline const QString kProcedure = QStringLiteral("Tallowin2021/08/31.Form1.PushButton5_Click");

constexpr int kPickFolder = 100;
constexpr int kStopWhenCancelled = 102;
constexpr int kStoreChosenFolder = 104;
constexpr int kTestFinalSeparator = 104;
constexpr int kSetFieldAddingSeparator = 106;
constexpr int kSetFieldAsChosen = 108;

}  // namespace quillorn::choose_output_folder_step
