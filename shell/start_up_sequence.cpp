/*
 * Runs the main window's start-up as numbered steps of one ReportingProcedure, so a throwing step
 * is reported under its number and the next step still runs. The order is fixed: window look,
 * web-site draw, sample record, list column, selector entries, then the stored choices, which need
 * the entries in place.
 */
#include "shell/start_up_sequence.h"

#include "platform/application_title.h"
#include "platform/platform.h"
#include "platform/product.h"
#include "shell/sample_files.h"
#include "shell/settings.h"
#include "shell/start_up.h"
#include "shell/start_up_steps.h"
#include "shell/start_up_window.h"
#include "shell/stored_choices.h"
#include "text_ops/catalogue.h"

namespace quillorn {
namespace {

namespace step = start_up_step;

}  // namespace

StartUpSequence::StartUpSequence(StartUpWindow& window, Platform& platform)
    : window_(window), platform_(platform), procedure_(platform.dialogs, step::kProcedure) {}

void StartUpSequence::run() {
  // These three share step 102 yet run separately, so a failing caption still leaves the icon and
  // title to be set.
  procedure_.step(step::kCaptionIconAndTitle, [&] { window_.setCaption(); });
  procedure_.step(step::kCaptionIconAndTitle, [&] { window_.setIcon(); });
  procedure_.step(step::kCaptionIconAndTitle,
                  [&] { SetApplicationTitle(DeriveApplicationTitle(kProductTitle)); });
  procedure_.step(step::kSkin, [&] { window_.applySkinIfPresent(); });
  const auto hand_cursor_file =
      procedure_.valueOf(step::kFindHandCursor, [&] { return window_.handCursorFileExists(); });
  if (hand_cursor_file.value_or(false))
    procedure_.step(step::kLoadHandCursor, [&] { window_.loadHandCursor(); });
  procedure_.step(step::kVisitWebSite, [&] { VisitWebSiteAtRandom(platform_.clock, platform_.random, platform_.desktop); });
  // The second try runs only when the first found the window open; a closed window stops start-up
  // here.
  if (!recordSamplesOnce(step::kRecordSamples) || !recordSamplesOnce(step::kRecordSamplesAgain))
    return;
  procedure_.step(step::kAddListColumn, [&] { window_.addFileListColumn(); });
  procedure_.step(step::kSetListColumnWidth, [&] { window_.setFileListColumnWidth(); });
  // Entry k, counted from 0, reports as step 132 + 2k: the third entry is step 136.
  int line = step::kFirstSelectorEntry;
  for (const CatalogueEntry& entry : OperationCatalogue()) {
    procedure_.step(line, [&] { window_.addOperation(entry.label); });
    line += 2;
  }
  // Only now: adding the first entry selects it, which would overwrite the
  // stored choice before it is read.
  window_.storeEachOperationChange();
  SettingsStore& settings = platform_.settings;
  procedure_.step(step::kRestoreSelector, [&] { RestoreSelectedOperation(settings, window_); });
  procedure_.step(step::kRestoreSameChangeForAll, [&] { RestoreSameChangeForAllFiles(settings, window_); });
  procedure_.step(step::kRestoreAskForEachFile, [&] { RestoreAskForEachFile(settings, window_); });
  // The default folder is worked out inside the step, so its Failure when neither folder exists is
  // reported as step 156 and the field stays as it was.
  procedure_.step(step::kRestoreOutputFolder, [&] {
    RestoreOutputFolder(settings, window_,
                        GetDefaultOutputFolder(platform_.desktop, platform_.files));
  });
}

// The sample record is made while "Snapshot" is still empty; start-up tries
// twice.
bool StartUpSequence::recordSamplesOnce(int line) {
  // A non-empty "Snapshot" means nothing is recorded and the window counts as open.
  const auto window_open = procedure_.valueOf(line, [&] {
    if (!GetSetting(platform_.settings, setting::kSnapshot).isEmpty()) return true;
    return RecordSampleFiles(platform_);
  });
  // A failing record yields no value and counts as an open window, so start-up goes on.
  return window_open.value_or(true);
}

}  // namespace quillorn
