#pragma once

#include <QString>

// The statement numbers of the sub-folder collection, as its failure reports
// show them.
namespace quillorn::sub_folder_step {

// The procedure's identifier in its failure reports.
inline const QString kProcedure =
    QStringLiteral("Corvanet2021/08/31.AddFolder.GetSubDirectories2016");

constexpr int kSearchableTest = 116;
constexpr int kDeeperLevels = 150;
constexpr int kAdmissionTest = 158;

}  // namespace quillorn::sub_folder_step
