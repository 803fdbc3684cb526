/*
 * Previews one row: a fresh PromptedOperation asks the operation's texts for that row just as a
 * run would, PreviewFile applies the operation to the source, and the dialog shows the text before
 * and after. A failure to read the source, or memory running out, ends in a plain message instead
 * of a preview.
 */
#include "batch/preview_command.h"

#include "batch/batch_window.h"
#include "batch/file_preview.h"
#include "batch/prompted_operation.h"
#include "platform/application_title.h"
#include "platform/dialogs.h"
#include "platform/error_report.h"
#include "platform/failure.h"
#include "text_ops/catalogue.h"

namespace quillorn {
namespace {

// Names the path the failure carries when it has one, else the row's own source.
void ShowFailure(Dialogs& dialogs, const QString& source, const Failure& failure) {
  const QString path = failure.path().isEmpty() ? source : failure.path();
  dialogs.showMessage(path + QStringLiteral(": ") + failure.description(), ApplicationTitle(),
                      MessageButtons::Ok, MessageIcon::None);
}

}  // namespace

bool CanPreview(BatchWindow& window) { return OperationFor(window.operationText()).has_value(); }

void PreviewCommand::run(int row) {
  // A row outside 1..fileCount, or a selector on no operation, returns before anything is asked.
  if (row < 1 || row > window_.fileCount() || !CanPreview(window_)) return;
  const QString source = window_.fileAt(row);
  // The run's own asking, for this one row; its rare failures go to the
  // error box as the run's would.
  ErrorBox errors(dialogs_);
  PromptedOperation input(window_, dialogs_, errors);
  // beginRun and then beginRows, in the order a run calls them, so the answers start out to be
  // asked and no cancel is carried in.
  input.beginRun();
  input.beginRows();
  const std::optional<Operation> operation = input.operationFor(row);
  if (!operation) return;  // cancelled or blank
  PreviewContent content;
  try {
    content = PreviewContentOf(source, PreviewFile(files_, *operation, source));
  } catch (const Failure& failure) {
    return ShowFailure(dialogs_, source, failure);
  } catch (const std::bad_alloc&) {
    // A file too large to hold in memory is told like any other failure instead of ending the
    // program.
    return ShowFailure(dialogs_, source, Failure(FailureKind::OutOfMemory));
  }
  dialogs_.showPreview(content);
}

}  // namespace quillorn
