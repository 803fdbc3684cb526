/*
 * Runs a batch from the command line without a window: the given paths are gathered into a
 * FileListModel, then a dry run prints each row's output path and change count, or a BatchRun
 * writes the files. Console versions of the window and dialogs take their places, with
 * ConsoleDialogs answering the operation's prompts from the operation's own values and BatchTally
 * counting and printing what happens. The exit code tells whether any row failed.
 */
#include "shell/batch_mode.h"

#include <type_traits>

#include "batch/batch_run.h"
#include "batch/batch_steps.h"
#include "batch/output_name.h"
#include "file_list/file_list_model.h"
#include "file_list/folder_scan.h"
#include "platform/console.h"
#include "platform/error_report.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/path_tests.h"
#include "platform/paths.h"
#include "shell/batch_tally.h"
#include "shell/command_line.h"
#include "shell/console_batch_window.h"
#include "shell/console_dialogs.h"
#include "text_ops/change_count.h"

namespace quillorn {
namespace {

const QString kEveryFile = QStringLiteral("*.*");

PromptAnswers AnswersFor(const Operation& operation) {
  // Fills the answers the operation's prompts would ask for: the insert operations give their text
  // and each-value, find-and-replace its find and replacement texts, prepend-line-break nothing,
  // every other operation its text.
  return std::visit(
      [](const auto& o) -> PromptAnswers {
        using O = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<O, op::InsertBeforeEach> ||
                      std::is_same_v<O, op::InsertAfterEach>)
          return {o.text, o.each, {}};
        else if constexpr (std::is_same_v<O, op::FindAndReplace>)
          return {{}, o.find, o.replaceWith};
        else if constexpr (std::is_same_v<O, op::PrependLineBreak>)
          return {};
        else
          return {o.text, {}, {}};
      },
      operation);
}

QString LabelOf(OperationId id) {
  // The label of the catalogue entry with this id, or the empty text when none has it.
  for (const CatalogueEntry& entry : OperationCatalogue())
    if (entry.operation == id) return entry.label;
  return QString();
}

// The step at which the run applies the operation, and reports its failures.
int ApplyStepOf(OperationId id) {
  // The insert and add-text operations look their step numbers up by id.
  switch (id) {
    case OperationId::FindAndReplace: return batch_step::kApplyFindAndReplace;
    case OperationId::PrependLineBreak: return batch_step::kApplyPrependLineBreak;
    case OperationId::InsertBeforeEach:
    case OperationId::InsertAfterEach: return batch_step::InsertStepsOf(id).apply;
    default: return batch_step::AddTextStepsOf(id).apply;
  }
}

QString WithoutFinalSeparators(QString folder) {
  while (folder.size() > 1 && folder.endsWith(kPathSeparator)) folder.chop(1);
  return folder;
}

// False only when nothing is there. A path that cannot be examined is
// listed all the same: the run then reports why it cannot be read.
bool SomethingIsAt(FileSystem& files, const QString& path) {
  try {
    // status yields no value when nothing is at the path.
    return files.status(path).has_value();
  } catch (const Failure&) {
    return true;
  }
}

// The references ListPaths needs, bundled to pass as one value.
struct Collection {
  FileSystem& files;
  EventPump& pump;
  Dialogs& dialogs;
  BatchTally& tally;
  FileListModel& list;
};

void ListPaths(Collection c, const BatchOptions& options) {
  // No extension means every file, "*.*"; "txt" gives "*.txt".
  const QString pattern =
      options.extension.isEmpty() ? kEveryFile : QStringLiteral("*.") + options.extension;
  ReportingProcedure scan_report(c.dialogs, procedure::kAddFolder);
  FolderScanContext scan{c.files, c.pump, c.dialogs, c.list};
  for (const QString& path : options.paths) {
    // Reports raised while this path is handled can name it as their subject; the subject is
    // cleared once all paths are done.
    c.tally.setSubject(path);
    if (!SomethingIsAt(c.files, path)) {
      c.tally.reportMissingPath(path);
    } else if (FolderExists(c.files, path)) {
      // No window can be closed here, so the scan always runs to its end.
      [[maybe_unused]] const ScanEnd end =
          AddFolderTree(scan, WithoutFinalSeparators(path), pattern, &scan_report);
    } else {
      // Anything there that is not a folder, including a path that could not be examined, is
      // listed as a file.
      c.list.append(path);
    }
  }
  c.tally.setSubject(QString());
}

// The output path and change count of every row, as the run would form the
// path and read the source; failures are reported at the run's own steps.
void DryRun(const BatchOptions& options, FileSystem& files, Dialogs& dialogs,
            BatchWindow& window, Console& console) {
  ReportingProcedure procedure(dialogs, procedure::kBatchRun);
  const int apply_step = ApplyStepOf(IdOf(options.operation));
  // Rows are numbered from 1 to fileCount.
  for (int index = 1; index <= window.fileCount(); ++index) {
    const QString source = window.fileAt(index);
    window.rowAtHand(index, source);
    const QString file_name = FileNameOf(source);
    const QString output_name =
        procedure.valueOf(batch_step::kOutputName, [&] { return OutputNameFor(file_name); })
            .value_or(OutputNameWithoutExtension(file_name));
    const auto changes = procedure.valueOf(
        apply_step, [&] { return CountChangesInFile(files, options.operation, source); });
    // A row whose count failed prints nothing; its failure was reported at the apply step.
    if (changes)
      console.writeOut(options.outputFolder + kPathSeparator + output_name + u'\t' +
                       QString::number(*changes) + u'\n');
  }
}

}  // namespace

int RunBatchMode(const BatchOptions& options, FileSystem& files, EventPump& pump,
                 Console& console) {
  BatchTally tally(console);
  // Prompts are answered from the operation's own values, and reports go to the tally.
  ConsoleDialogs dialogs(tally, AnswersFor(options.operation));
  FileListModel list;
  ListPaths({files, pump, dialogs, tally, list}, options);

  tally.beginRows(list.count());
  // An empty list is reported and no BatchRun starts; a dry run goes over the zero rows and prints
  // nothing.
  if (list.count() == 0) tally.reportNothingToDo();
  ConsoleBatchWindow window(list, options.outputFolder, LabelOf(IdOf(options.operation)), tally);
  if (options.dryRun)
    DryRun(options, files, dialogs, window, console);
  else if (list.count() > 0)
    BatchRun(window, files, dialogs, pump).run();
  tally.printSummary(options.dryRun);
  // Exits with the all-written code only when no row failed.
  return tally.failed() == 0 ? kExitAllWritten : kExitSomeFailed;
}

}  // namespace quillorn
