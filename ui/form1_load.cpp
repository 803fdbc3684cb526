// Start-up of the main window: every step runs before the window is first
// shown, each reported on its own line if it fails, so a bad stored value or
// a broken file beside the program costs one report and nothing more.

#include <QComboBox>

#include "platform/desktop.h"
#include "platform/platform.h"
#include "platform/error_report.h"
#include "shell/sample_files.h"
#include "shell/settings.h"
#include "shell/start_up.h"
#include "text_ops/catalogue.h"
#include "ui/file_list_column.h"
#include "ui/form1.h"
#include "ui/form1_restore.h"
#include "ui/look_and_feel.h"

namespace quillorn {

void Form1::Form_Load() {
  ReportingProcedure load(platform_.dialogs, procedure::kFormLoad);
  load.step(102, [&] { SetCaption(*this); });
  load.step(102, [&] { SetWindowIcon(*this); });
  load.step(102, [&] { SetUpApplicationTitle(); });
  load.step(104, [&] { ApplySkinIfPresent(*this); });
  bool hand_cursor_file_exists = false;
  load.step(106, [&] { hand_cursor_file_exists = HandCursorFileExists(platform_); });
  if (hand_cursor_file_exists) load.step(108, [&] { LoadHandCursor(*this); });
  load.step(110, [&] { VisitWebSiteAtRandom(platform_.clock, platform_.random, platform_.desktop); });
  if (!recordSamplesOnce(load, 110) || !recordSamplesOnce(load, 126)) return;
  load.step(128, [&] { AddFileListColumn(*this); });
  load.step(130, [&] { SetFileListColumnWidth(*this); });
  int line = 132;
  for (const CatalogueEntry& entry : OperationCatalogue()) {
    load.step(line, [&] { combo1_->addItem(entry.label); });
    line += 2;
  }
  connectSelectorStore();
  load.step(150, [&] { RestoreSelector(*this); });
  load.step(152, [&] { RestoreOption1(*this); });
  load.step(154, [&] { RestoreOption2(*this); });
  load.step(156, [&] {
    RestoreOutputFolder(*this, GetDefaultOutputFolder(platform_.desktop, platform_.files));
  });
}

// The sample record is made while "Snapshot" is still empty; start-up tries
// twice. False when the window was closed meanwhile.
bool Form1::recordSamplesOnce(ReportingProcedure& load, int line) {
  bool window_open = true;
  load.step(line, [&] {
    if (GetSetting(platform_.settings, setting::kSnapshot).isEmpty())
      window_open = RecordSampleFiles(platform_);
  });
  return window_open;
}

// Every change of the selected row is stored, made by the user or the
// program. Connected only once the selector is filled: adding its first row
// selects that row, which would overwrite the stored choice before start-up
// reads it.
void Form1::connectSelectorStore() {
  connect(combo1_, &QComboBox::currentIndexChanged, this, &Form1::Combo1_Click);
}

}  // namespace quillorn
