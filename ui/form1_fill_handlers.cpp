// Filling the list: a folder scan, the file dialog, dropped files and the
// sample files.

#include <QDragMoveEvent>
#include <QDropEvent>
#include <new>
#include <optional>

#include "file_list/add_files.h"
#include "file_list/dropped_paths.h"
#include "file_list/file_list_model.h"
#include "file_list/folder_scan.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "platform/platform.h"
#include "platform/application_title.h"
#include "platform/error_report.h"
#include "shell/output_folder.h"
#include "shell/sample_files.h"
#include "shell/settings.h"
#include "ui/form1.h"
#include "platform/input_box.h"

namespace quillorn {
namespace {

const QString kExtensionPrompt = QStringLiteral(
    "Enter file extension to load:\r\r"
    "(* for all files, txt for all txt files, doc for all doc files, etc.)");
const QString kDefaultExtension = QStringLiteral("txt");

}  // namespace

// "Add All File(s) In Folder": lists every file of a folder tree whose
// name ends in the extension asked for.
void Form1::PushButton1_Click() {
  Platform& p = platform_;
  ReportingProcedure report(p.dialogs, procedure::kAddFolder);
  QString extension;
  report.step(100, [&] {
    const QString last = GetSetting(p.settings, setting::kExtension, kDefaultExtension);
    extension = InputBox(p.dialogs, kExtensionPrompt, {}, last).value_or(QString());
  });
  if (p.pump.windowClosed() || extension.isEmpty()) return;  // [102]
  report.step(104, [&] { SaveSetting(p.settings, setting::kExtension, extension); });
  QString folder;
  report.step(106, [&] {
    const QString start = GetSetting(p.settings, setting::kLastFolder);
    folder = p.dialogs.pickFolder(kPickFolderPrompt, start);
  });
  if (p.pump.windowClosed() || folder.isEmpty()) return;  // [108]
  report.step(334, [&] { SaveSetting(p.settings, setting::kLastFolder, folder); });
  report.step(114, [&] { setWindowPointer(WindowPointer::Busy); });
  FolderScanContext scan{p.files, p.pump, p.dialogs, *fileList_};
  if (AddFolderTree(scan, folder, "*." + extension, &report) == ScanEnd::WindowClosed) return;
  report.step(138, [&] { setWindowPointer(WindowPointer::Default); });
}

// "Load Sample/Example Files".
void Form1::PushButton3_Click() {
  ReportingProcedure report(platform_.dialogs, procedure::kLoadSamples);
  // Whether the window was closed meanwhile does not matter: nothing follows.
  report.step(100, [&] {
    [[maybe_unused]] const bool window_open = LoadSampleFiles(platform_, *fileList_);
  });
}

// "Add Text File(s)": the files chosen in the file-open dialog.
void Form1::PushButton4_Click() {
  Platform& p = platform_;
  ReportingProcedure report(p.dialogs, procedure::kAddFiles);
  OpenFilesResult chosen;
  report.step(112, [&] { chosen = p.dialogs.openFiles(kAddFilesTitle, kAllFilesFilter); });
  if (p.pump.windowClosed() || chosen.cancelled()) return;  // [114]
  if (IsTooManyChosenFiles(chosen.paths)) {
    // The choice does not fit the dialog's result, so nothing is added.
    p.dialogs.showMessage(kTooManyFilesMessage, ApplicationTitle(), MessageButtons::Ok,
                          MessageIcon::None);
    return;
  }
  QStringList rows;
  report.step(116, [&] { rows = RowsOfChosenFiles(chosen.paths); });
  for (const QString& row : std::as_const(rows)) report.step(140, [&] { fileList_->append(row); });
}

void Form1::ListView1_OLEDragOver(QDragMoveEvent* event) {
  if (!OffersLocalFiles(event->mimeData())) event->ignore();
}

// Dropped files are listed as delivered, dropped folders with their trees.
// The drop shows no busy pointer, so the list can still be edited while a
// dropped folder is scanned.
void Form1::ListView1_OLEDragDrop(QDropEvent* event) {
  Platform& p = platform_;
  FolderScanContext scan{p.files, p.pump, p.dialogs, *fileList_};
  try {
    [[maybe_unused]] const ScanEnd end = AddDroppedPaths(scan, DroppedPaths(event->mimeData()));
  } catch (const std::bad_alloc&) {
    // Not even the dropped paths could be held: the drop adds nothing more.
  }
}

}  // namespace quillorn
