#pragma once

// The example files delivered in the "Samples" folder beside the program.
//
// Start-up records them once, while the "Snapshot" setting is empty:
//
//     if (GetSetting(settings, setting::kSnapshot).isEmpty())
//       if (!RecordSampleFiles(platform)) return;  // window closed
//
// and "Load Sample/Example Files" runs, as the only step (line 100) of its
// reporting procedure (load_samples_step::kProcedure):
//
//     report.step(100, [&] { closed = !LoadSampleFiles(platform, list); });
//
// Both let window events run while they unscramble or scramble the record;
// false means the main window was closed meanwhile and the caller must
// return at once, touching no widget.

#include <QString>


namespace quillorn {

class FileListModel;
struct Platform;

// The question asked after loading the samples.
inline const QString kOpenSampleFolderQuestion = QStringLiteral(
    "Would you like this software to open the folder where these sample files are stored (so "
    "that you can view them before working with them)?");

// The sample folder as the listing takes it, and as it is recorded and
// opened (with a final "/").
QString SampleFolder(const QString& program_folder);
QString SampleFolderWithSeparator(const QString& program_folder);

// The message shown when the sample folder could not be opened: it says so
// and names the folder, so the user can go there another way.
QString SampleFolderNotOpenedMessage(const QString& folder);

// True when some row of list has exactly text, letter case counting.
bool IsInFileList(const FileListModel& list, const QString& text);

// Stores the full paths of the files now in the sample folder, joined by
// "|" and scrambled, under "Snapshot" (the empty text when there are none).
// Throws Failure when the record is too long to scramble or cannot be
// stored; nothing is stored then.
[[nodiscard]] bool RecordSampleFiles(Platform& platform);

// Appends every recorded sample path that still exists and is not listed
// yet, in the recorded order, then asks whether to open the sample folder
// and opens it on Yes; where it cannot be opened, a message says so and
// names it. Failures are thrown; rows added before stay.
[[nodiscard]] bool LoadSampleFiles(Platform& platform, FileListModel& list);

}  // namespace quillorn
