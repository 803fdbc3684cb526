/*
 * Carries out the add-folder command through a ReportingProcedure built on the ErrorBox, running
 * each stage as a numbered step. It asks for an extension and then a folder, saving each to
 * settings once given, and after each prompt stops if the window was closed meanwhile or the
 * answer was empty. It then shows the busy pointer, scans the folder tree into the list for names
 * matching "*." plus the extension, and shows the default pointer again unless the scan ended with
 * the window closed.
 */
#include "shell/add_folder_command.h"

#include "file_list/add_folder_steps.h"
#include "file_list/folder_scan.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "platform/input_box.h"
#include "platform/platform.h"
#include "shell/output_folder.h"
#include "shell/settings.h"

namespace quillorn {
namespace {

using namespace add_folder_step;

const QString kDefaultExtension = QStringLiteral("txt");

}  // namespace

AddFolderCommand::AddFolderCommand(Platform& platform, FileListModel& list,
                                   BusyPointerWindow& window)
    : platform_(platform),
      list_(list),
      window_(window),
      errors_(platform.dialogs),
      procedure_(errors_, kProcedure) {}

void AddFolderCommand::run() {
  Platform& p = platform_;
  const QString extension =
      procedure_.valueOf(kAskExtension, [&] { return askExtension(); }).value_or(QString());
  UnreportedStep(kStopWhenNoExtension);
  // Checked before anything is saved, so a run whose window closed during the prompt changes
  // nothing more.
  if (p.pump.windowClosed() || extension.isEmpty()) return;
  procedure_.step(kStoreExtension,
                  [&] { SaveSetting(p.settings, setting::kExtension, extension); });
  const QString folder =
      procedure_.valueOf(kPickFolder, [&] { return pickFolder(); }).value_or(QString());
  UnreportedStep(kStopWhenNoFolder);
  if (p.pump.windowClosed() || folder.isEmpty()) return;
  procedure_.step(kStoreFolder, [&] { SaveSetting(p.settings, setting::kLastFolder, folder); });
  procedure_.step(kShowBusyPointer, [&] { window_.showBusyPointer(); });
  FolderScanContext scan{p.files, p.pump, errors_, list_};
  // Typing "*" gives the pattern "*.*", which matches every name. When the scan ends with the
  // window closed the pointer is left alone, since no widget may be touched then.
  if (AddFolderTree(scan, folder, "*." + extension, &procedure_) == ScanEnd::WindowClosed) return;
  procedure_.step(kShowDefaultPointer, [&] { window_.showDefaultPointer(); });
}

// The extension typed, or the empty text on Cancel.
QString AddFolderCommand::askExtension() {
  const QString last = GetSetting(platform_.settings, setting::kExtension, kDefaultExtension);
  // A cancelled box gives the empty text, which run takes as a quiet stop.
  return InputBox(platform_.dialogs, kExtensionPrompt, {}, last).value_or(QString());
}

// The folder chosen, or the empty text on Cancel.
QString AddFolderCommand::pickFolder() {
  const QString start = GetSetting(platform_.settings, setting::kLastFolder);
  return platform_.dialogs.pickFolder(kPickFolderPrompt, start);
}

}  // namespace quillorn
