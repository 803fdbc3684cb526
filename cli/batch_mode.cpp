#include "cli/batch_mode.h"

#include "batch/batch_run.h"
#include "batch/batch_steps.h"
#include "batch/file_preview.h"
#include "batch/operation_input.h"
#include "batch/output_name.h"
#include "cli/batch_tally.h"
#include "cli/command_line.h"
#include "cli/unified_diff.h"
#include "file_list/add_folder_steps.h"
#include "file_list/file_list_model.h"
#include "file_list/folder_scan.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/journal_files.h"
#include "platform/error_report.h"
#include "platform/event_pump.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/interruption.h"
#include "platform/path_tests.h"
#include "platform/paths.h"
#include "text_ops/change_count.h"
#include "text_ops/operation_table.h"

namespace quillorn {
namespace {

const QString kEveryFile = QStringLiteral("*.*");

QString WithoutFinalSeparators(QString folder) {
  while (folder.size() > 1 && folder.endsWith(kPathSeparator)) folder.chop(1);
  return folder;
}

// False only when nothing is there. A path that cannot be examined is
// listed all the same: the run then reports why it cannot be read.
bool SomethingIsAt(FileSystem& files, const QString& path) {
  try {
    return files.status(path).has_value();
  } catch (const Failure&) {
    return true;
  }
}

// The paths as the window would list them: files as given, folders scanned
// by the folder command's rules.
void ListPaths(const BatchOptions& options, FileSystem& files, EventPump& pump, BatchTally& tally,
               FileListModel& list) {
  const QString pattern =
      options.extension.isEmpty() ? kEveryFile : QStringLiteral("*.") + options.extension;
  ReportingProcedure scan_report(tally, add_folder_step::kProcedure);
  FolderScanContext scan{files, pump, tally, list};
  scan.folderTooDeep = [&tally](const QString& folder) { tally.reportFolderTooDeep(folder); };
  for (const QString& path : options.paths) {
    if (!SomethingIsAt(files, path)) {
      tally.reportMissingPath(path);
    } else if (FolderExists(files, path)) {
      scan_report.setSubject(path, PathRole::Folder);
      // No window can be closed here, so the scan always runs to its end.
      [[maybe_unused]] const ScanEnd end =
          AddFolderTree(scan, WithoutFinalSeparators(path), pattern, &scan_report);
    } else {
      list.append(path);
    }
  }
}

bool DiffInColour(const BatchOptions& options, Console& console) {
  switch (options.colour) {
    case BatchOptions::Colour::Always: return true;
    case BatchOptions::Colour::Never: return false;
    case BatchOptions::Colour::Auto: return console.outputTakesColour();
  }
  return false;
}

// What a row would get, on standard output: its output path and change
// count, or with --diff the unified diff of its source as read and that
// output (nothing when they are the same). False when it failed, which has
// then been reported at the run's own step.
bool ShowRow(const BatchOptions& options, FileSystem& files, ReportingProcedure& procedure,
             BatchTally& tally, Console& console, const QString& source, const QString& output) {
  const int apply_step = RowOf(options.operation).steps.apply;
  QString shown;
  if (options.diff) {
    const auto preview = procedure.valueOf(
        apply_step, [&] { return PreviewFile(files, options.operation, source); });
    if (!preview) return false;
    shown = UnifiedDiff(source, output, preview->before, preview->after,
                        DiffInColour(options, console));
  } else {
    const auto changes = procedure.valueOf(
        apply_step, [&] { return CountChangesInFile(files, options.operation, source); });
    if (!changes) return false;
    shown = output + u'\t' + QString::number(*changes) + u'\n';
  }
  if (!shown.isEmpty()) {
    tally.clearProgress();
    console.writeOut(shown);
  }
  return true;
}

// The output path and change count (or diff) of every row, as the run would
// form the path and read the source; failures are reported at the run's own
// steps.
void DryRun(const BatchOptions& options, FileSystem& files, EventPump& pump, RunFrontEnd& front,
            BatchTally& tally, Console& console) {
  ReportingProcedure procedure(tally, batch_step::kProcedure);
  for (int index = 1; index <= front.fileCount(); ++index) {
    if (pump.windowClosed()) return;  // interrupted
    const QString source = front.fileAt(index);
    procedure.setSubject(source, PathRole::Source);
    front.rowAtHand(index, source);
    const QString file_name = FileNameOf(source);
    const QString output_name =
        procedure.valueOf(batch_step::kOutputName, [&] { return OutputNameFor(file_name); })
            .value_or(OutputNameWithoutExtension(file_name));
    const bool shown = ShowRow(options, files, procedure, tally, console, source,
                               options.outputFolder + kPathSeparator + output_name);
    front.rowFinished(index, shown ? RowOutcome::Written : RowOutcome::Failed);
  }
}

}  // namespace

int RunBatchMode(const BatchOptions& options, FileSystem& files, EventPump& pump,
                 Console& console, Clock* clock) {
  BatchTally tally(console, options.verbose);
  FileListModel list;
  ListPaths(options, files, pump, tally, list);

  tally.beginRows(list.count());
  if (list.count() == 0) tally.reportNothingToDo();
  ConsoleFrontEnd front(list, options.outputFolder, tally, options.noTrash);
  QtClock real_clock;
  Clock& run_clock = clock ? *clock : real_clock;
  if (options.json) front.printJson(console, run_clock);
  if (options.dryRun) {
    DryRun(options, files, pump, front, tally, console);
  } else if (list.count() > 0) {
    GivenOperation input(options.operation);
    BatchRun run(front, input, tally, files, pump);
    run.setJournal(RunJournalFolder(), run_clock, QStringLiteral("command line"));
    run.run();
  }
  if (const int signal_number = InterruptionSignal()) {
    tally.reportInterrupted();
    tally.printSummary(options.dryRun);
    return kExitInterrupted + signal_number;
  }
  tally.printSummary(options.dryRun);
  return tally.failed() == 0 ? kExitAllWritten : kExitSomeFailed;
}

}  // namespace quillorn
