#pragma once

#include <QString>

// The step numbers of loading the example files, as its failure reports show them.
namespace quillorn::load_samples_step {

// The procedure's identifier in its failure reports.
inline const QString kProcedure = QStringLiteral("Tallowin2021/08/31.Form1.PushButton3_Click");

constexpr int kLoadSamples = 100;

}  // namespace quillorn::load_samples_step
