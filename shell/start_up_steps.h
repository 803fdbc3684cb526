#pragma once

#include <QString>

// The step numbers of start-up, as its failure reports show them.
namespace quillorn::start_up_step {

// The procedure's identifier in its failure reports.
inline const QString kProcedure = QStringLiteral("Tallowin2021/08/31.Form1.Form_Load");

constexpr int kCaptionIconAndTitle = 102;
constexpr int kSkin = 104;
constexpr int kFindHandCursor = 106;
constexpr int kLoadHandCursor = 108;
constexpr int kVisitWebSite = 110;
constexpr int kRecordSamples = 110;
constexpr int kRecordSamplesAgain = 126;
constexpr int kAddListColumn = 128;
constexpr int kSetListColumnWidth = 130;
constexpr int kFirstSelectorEntry = 132;  // then one step every 2 per entry
constexpr int kRestoreSelector = 150;
constexpr int kRestoreSameChangeForAll = 152;
constexpr int kRestoreAskForEachFile = 154;
constexpr int kRestoreOutputFolder = 156;

}  // namespace quillorn::start_up_step
