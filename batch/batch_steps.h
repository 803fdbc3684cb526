#pragma once

// The step numbers of the batch run, as its failure reports show them; the
// steps of each operation's branch are in its row of the operation table.
#include <QString>

namespace quillorn::batch_step {

// The run's identifier in its failure reports.
inline const QString kProcedure = QStringLiteral("Tallowin2021/08/31.Form1.PushButton2_Click");

constexpr int kResetFirstAnswer = 102;
constexpr int kResetSecondAnswer = 104;
constexpr int kCheckListEmpty = 106;
constexpr int kCheckOutputFolder = 108;
constexpr int kCheckSeparator = 110;
constexpr int kCountFiles = 112;
constexpr int kLetEventsRun = 116;
constexpr int kShowBusyPointer = 118;
constexpr int kShowProgressValue = 120;
constexpr int kReadRow = 122;
constexpr int kShowProgressText = 124;
constexpr int kLetEventsRunAgain = 126;
constexpr int kOutputName = 142;
constexpr int kOutputPath = 144;
constexpr int kForgetOutputWritten = 146;
constexpr int kShowBusyPointerAgain = 148;
constexpr int kRecogniseOperation = 150;
constexpr int kNoteOutputWritten = 282;
constexpr int kShowDone = 290;
constexpr int kShowEntryIsBlank = 294;
constexpr int kShowDefaultPointer = 296;
constexpr int kResetProgressValue = 298;
constexpr int kResetProgressText = 300;
constexpr int kShowFolderMissing = 302;
constexpr int kShowNoFiles = 304;

}  // namespace quillorn::batch_step
