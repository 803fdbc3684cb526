/*
 * Runs "Add Text File(s)" as a reporting procedure whose steps carry the numbers in
 * add_files_steps.h: the file-open dialog, a stop on cancel or a closed window, a message instead
 * of adding when the choice is too long for the dialog's result, then the rows, appended one step
 * each.
 */
#include "file_list/add_files_command.h"

#include "file_list/add_files.h"
#include "file_list/add_files_steps.h"
#include "file_list/file_list_model.h"
#include "platform/application_title.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "platform/platform.h"

namespace quillorn {
namespace {

namespace step = add_files_step;

}  // namespace

AddFilesCommand::AddFilesCommand(Platform& platform, FileListModel& list)
    : platform_(platform), list_(list), procedure_(platform.dialogs, step::kProcedure) {}

void AddFilesCommand::run() {
  Platform& p = platform_;
  const OpenFilesResult chosen =
      procedure_
          .valueOf(step::kOpenDialog,
                   [&] { return p.dialogs.openFiles(kAddFilesTitle, kAllFilesFilter); })
          .value_or(OpenFilesResult{});
  UnreportedStep(step::kStopWhenCancelled);
  if (p.pump.windowClosed() || chosen.cancelled()) return;
  if (IsTooManyChosenFiles(chosen.paths)) {
    // The choice does not fit the dialog's result, so nothing is added.
    p.dialogs.showMessage(kTooManyFilesMessage, ApplicationTitle(), MessageButtons::Ok,
                          MessageIcon::None);
    return;
  }
  const QStringList rows =
      procedure_.valueOf(step::kRowsOfChoice, [&] { return RowsOfChosenFiles(chosen.paths); })
          .value_or(QStringList());
  // Each append is its own step, so a failed row is reported and the later rows are still tried.
  for (const QString& row : rows) procedure_.step(step::kAppendRow, [&] { list_.append(row); });
}

}  // namespace quillorn
