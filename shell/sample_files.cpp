/*
 * Records the sample folder's files under a scrambled setting and later lists them again.
 * Recording joins the full paths with "|" before scrambling. Loading unscrambles the record,
 * appends the paths, then asks about opening the folder. Scrambling and unscrambling both let
 * events run, so both functions return false when the pump stops them.
 */
#include "shell/sample_files.h"

#include <QStringList>

#include "file_list/file_list_model.h"
#include "file_list/folder_files.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/application_title.h"
#include "platform/path_tests.h"
#include "shell/scramble.h"
#include "shell/settings.h"

namespace quillorn {
namespace {

const QString kSampleFolderName = QStringLiteral("Samples");
constexpr QChar kRecordSeparator = u'|';

// The recorded paths; the empty record names none, two bars in a row give
// an empty path.
QStringList RecordedPaths(const QString& record) {
  return record.isEmpty() ? QStringList() : record.split(kRecordSeparator);
}

}  // namespace

// SampleFolder is the path without a final separator and is used for listing; the variant with the
// separator is used to build the recorded paths and to open the folder.
QString SampleFolder(const QString& program_folder) {
  return program_folder + kPathSeparator + kSampleFolderName;
}

QString SampleFolderWithSeparator(const QString& program_folder) {
  return SampleFolder(program_folder) + kPathSeparator;
}

QString SampleFolderNotOpenedMessage(const QString& folder) {
  return QStringLiteral(
             "The folder of the sample files could not be opened: no file manager opened "
             "it.\n\nThe sample files are in:\n%1")
      .arg(folder);
}

bool IsInFileList(const FileListModel& list, const QString& text) {
  return list.contains(text);
}

bool RecordSampleFiles(Platform& platform) {
  const QString folder = SampleFolderWithSeparator(platform.programFolder);
  QStringList paths;
  for (const QString& name : GetFilesInFolder(platform.files, SampleFolder(platform.programFolder),
                                              QStringLiteral("*.*")))
    paths.append(folder + name);
  const auto scrambled = ScrambleText(platform.pump, paths.join(kRecordSeparator), kScrambleKey);
  // A run cut short stores nothing.
  if (!scrambled) return false;
  SaveSetting(platform.settings, setting::kSnapshot, *scrambled);
  return true;
}

bool LoadSampleFiles(Platform& platform, FileListModel& list) {
  const QString record = GetSetting(platform.settings, setting::kSnapshot, TruthText(false));
  const auto unscrambled = UnscrambleText(platform.pump, record, kScrambleKey);
  // The list has not been touched yet, so no rows are added.
  if (!unscrambled) return false;
  // An empty record adds no rows, but the question below is still asked.
  for (const QString& path : RecordedPaths(*unscrambled)) {
    // Checked before each append: a second load running while this one let
    // events run may have listed the path meanwhile.
    if (PathExists(platform.files, path) && !IsInFileList(list, path)) list.append(path);
  }
  const MessageAnswer answer =
      platform.dialogs.showMessage(kOpenSampleFolderQuestion, ApplicationTitle(),
                                   MessageButtons::YesNo, MessageIcon::None);
  // Checked after the question because events can run while it is shown; false tells the caller to
  // touch no widget.
  if (platform.pump.windowClosed()) return false;
  // Any answer other than Yes ends the load successfully.
  if (answer != MessageAnswer::Yes) return true;
  const QString folder = SampleFolderWithSeparator(platform.programFolder);
  // When the folder cannot be opened, the message names it so the user can go there another way.
  if (!platform.desktop.openFolder(folder))
    platform.dialogs.showMessage(SampleFolderNotOpenedMessage(folder), ApplicationTitle(),
                                 MessageButtons::Ok, MessageIcon::None);
  return true;
}

}  // namespace quillorn
