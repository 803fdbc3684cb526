#pragma once

// The step numbers of "Add All File(s) In Folder", as its failure reports
// show them: the command's own steps and those of the tree listing it runs.
#include <QString>

namespace quillorn::add_folder_step {

// The command's identifier in its failure reports.
inline const QString kProcedure = QStringLiteral("Tallowin2021/08/31.Form1.PushButton1_Click");

constexpr int kAskExtension = 100;
constexpr int kStopWhenNoExtension = 102;
constexpr int kStoreExtension = 104;
constexpr int kPickFolder = 106;
constexpr int kStopWhenNoFolder = 108;
constexpr int kShowBusyPointer = 114;
constexpr int kStartList = 116;
constexpr int kCollectFolders = 118;
constexpr int kFolderOfEntry = 122;
constexpr int kFilesOfFolder = 124;
constexpr int kFilePath = 130;
constexpr int kAppendFile = 134;
constexpr int kShowDefaultPointer = 138;
constexpr int kStoreFolder = 334;

}  // namespace quillorn::add_folder_step
