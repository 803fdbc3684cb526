#include "cli/batch_mode.h"

#include <QHash>
#include <vector>

#include "batch/batch_run.h"
#include "batch/batch_steps.h"
#include "batch/file_preview.h"
#include "batch/operation_input.h"
#include "batch/output_name.h"
#include "cli/batch_tally.h"
#include "cli/binary_files.h"
#include "cli/command_line.h"
#include "cli/filter_mode.h"
#include "cli/output_places.h"
#include "cli/quoted_name.h"
#include "cli/unified_diff.h"
#include "file_list/add_folder_steps.h"
#include "file_list/file_list_model.h"
#include "file_list/folder_scan.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/console.h"
#include "platform/journal_files.h"
#include "platform/error_report.h"
#include "platform/event_pump.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/interruption.h"
#include "platform/path_tests.h"
#include "platform/paths.h"
#include "platform/wildcard.h"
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

// The identity of a folder, to tell it under any of its paths.
struct FolderIdentity {
  quint64 device = 0;
  quint64 inode = 0;
  bool known = false;
  bool isAt(FileSystem& files, const QString& path) const {
    if (!known) return false;
    const std::optional<PathStatus> status = StatusOrNothing(files, path);
    return status && status->isDirectory && status->device == device && status->inode == inode;
  }
};

FolderIdentity IdentityOf(FileSystem& files, const QString& folder) {
  if (folder.isEmpty()) return {};
  const std::optional<PathStatus> status = StatusOrNothing(files, folder);
  if (!status || !status->isDirectory) return {};
  return {status->device, status->inode, true};
}

// True when folder is the output folder or lies inside it, as far as its
// path tells.
bool InsideOutputFolder(FileSystem& files, const FolderIdentity& output, QString folder) {
  for (;;) {
    if (output.isAt(files, folder)) return true;
    const qsizetype slash = folder.lastIndexOf(kPathSeparator);
    if (slash < 0 || folder == kRootFolder) return false;
    folder = slash == 0 ? kRootFolder : folder.left(slash);
  }
}

// The names a file of names holds: one a line, or NUL-separated; empty
// entries (the final line break) are no names.
QStringList NamesIn(const QByteArray& bytes, bool nul_separated) {
  QStringList names;
  for (const QByteArray& name : bytes.split(nul_separated ? '\0' : '\n'))
    if (!name.isEmpty()) names.append(PathFromNative(name));
  return names;
}

QByteArray ReadNameList(const BatchOptions& options, Console& console) {
  if (options.filesFrom != QStringLiteral("-")) return ReadWholeStream(options.filesFrom);
  QByteArray bytes;
  char buffer[64 * 1024];
  for (qint64 got; (got = console.readIn(buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
  return bytes;
}

// A path to list, and the folder a relative name of --files-from keeps its
// place below.
struct GivenPath {
  QString path;
  QString listRoot;
};

// The paths of the command line, then the names of --files-from, each
// absolute. False, after its line, when the file of names cannot be read.
bool GivenPaths(const BatchOptions& options, Console& console, BatchTally& tally,
                std::vector<GivenPath>& given) {
  for (const QString& path : options.paths) given.push_back({path, QString()});
  if (options.filesFrom.isEmpty()) return true;
  QByteArray list;
  try {
    list = ReadNameList(options, console);
  } catch (const Failure& failure) {
    const QString name = options.filesFrom == QStringLiteral("-") ? QStringLiteral("standard input")
                                                                 : options.filesFrom;
    tally.reportUnreadableList(name, failure.description());
    return false;
  }
  for (const QString& name : NamesIn(list, options.nulSeparated)) {
    if (name.startsWith(kPathSeparator)) {
      given.push_back({name, QString()});
      continue;
    }
    QString relative = name;
    while (relative.startsWith(QStringLiteral("./"))) relative.remove(0, 2);
    const QString folder = options.currentFolder;
    given.push_back({folder.endsWith(kPathSeparator) ? folder + relative
                                                     : folder + kPathSeparator + relative,
                     folder});
  }
  return true;
}

// Lists a folder's tree into sources, each with the folder as its tree's
// root, for each extension's pattern at once: the folder's files whose
// names match any of them, folder by folder.
void ScanFolder(const BatchOptions& options, FolderScanContext& scan, ReportingProcedure& report,
                const QString& folder, std::vector<ListedSource>& sources) {
  const bool one_pattern = options.extensions.size() <= 1;
  const QString pattern =
      one_pattern && !options.extensions.isEmpty() ? QStringLiteral("*.") + options.extensions.first()
                                                   : kEveryFile;
  const int before = scan.list.count();
  report.setSubject(folder, PathRole::Folder);
  // No window can be closed here, so the scan always runs to its end.
  [[maybe_unused]] const ScanEnd end =
      AddFolderTree(scan, WithoutFinalSeparators(folder), pattern, &report);
  for (int row = before + 1; row <= scan.list.count(); ++row) {
    const QString& path = scan.list.textAt(row);
    bool wanted = one_pattern;
    for (const QString& extension : options.extensions)
      wanted = wanted || MatchesWildcard(FileNameOf(path), QStringLiteral("*.") + extension);
    if (wanted) sources.push_back({path, WithoutFinalSeparators(folder)});
  }
}

// The paths as the window would list them: files as given, folders scanned
// by the folder command's rules, leaving out the output folder's tree.
// False when the file of names could not be read.
bool ListSources(const BatchOptions& options, FileSystem& files, EventPump& pump,
                 BatchTally& tally, Console& console, std::vector<ListedSource>& sources) {
  std::vector<GivenPath> given;
  const bool listed = GivenPaths(options, console, tally, given);
  FileListModel scanned;
  ReportingProcedure scan_report(tally, add_folder_step::kProcedure);
  FolderScanContext scan{files, pump, tally, scanned};
  scan.folderTooDeep = [&tally](const QString& folder) { tally.reportFolderTooDeep(folder); };
  const FolderIdentity output = options.layout == BatchOptions::Layout::InPlace
                                    ? FolderIdentity()
                                    : IdentityOf(files, options.outputFolder);
  scan.leftOut = [&](const QString& folder) { return output.isAt(files, folder); };
  for (const GivenPath& path : given) {
    if (!SomethingIsAt(files, path.path)) {
      tally.reportMissingPath(path.path);
    } else if (FolderExists(files, path.path)) {
      if (InsideOutputFolder(files, output, WithoutFinalSeparators(path.path)))
        tally.reportInsideOutputFolder(path.path);
      else
        ScanFolder(options, scan, scan_report, path.path, sources);
    } else {
      sources.push_back({path.path, path.listRoot});
    }
  }
  return listed;
}

// Leaves out, each with its line, the files that look binary.
void LeaveOutBinaryFiles(FileSystem& files, BatchTally& tally, std::vector<ListedSource>& sources) {
  std::vector<ListedSource> text_files;
  text_files.reserve(sources.size());
  for (ListedSource& source : sources) {
    if (FileLooksBinary(files, source.path))
      tally.reportBinarySkipped(source.path);
    else
      text_files.push_back(std::move(source));
  }
  sources = std::move(text_files);
}

bool DiffInColour(const BatchOptions& options, Console& console) {
  switch (options.colour) {
    case BatchOptions::Colour::Always: return true;
    case BatchOptions::Colour::Never: return false;
    case BatchOptions::Colour::Auto: return console.outputTakesColour();
  }
  return false;
}

// One row of a dry run: source, output and count, separated by tabs with
// names quoted where they must be, or each ended by a NUL with names as
// they are.
QString DryRunLine(const BatchOptions& options, const QString& source, const QString& output,
                   qsizetype changes) {
  const QString count = QString::number(changes);
  if (options.nulSeparated)
    return source + QChar(u'\0') + output + QChar(u'\0') + count + QChar(u'\0');
  return QuotedName(source) + u'\t' + QuotedName(output) + u'\t' + count + u'\n';
}

// What a row would get, on standard output: its source, output path and
// change count, or with --diff the unified diff of its source as read and
// that output (nothing when they are the same). False when it failed, which
// has then been reported at the run's own step.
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
    shown = DryRunLine(options, source, output, *changes);
  }
  if (!shown.isEmpty()) {
    tally.clearProgress();
    console.writeOut(shown);
  }
  return true;
}

// The output path and change count (or diff) of every row, as the run would
// form the path and read the source; failures are reported at the run's own
// steps. Every output that two or more rows would write is named after.
void DryRun(const BatchOptions& options, FileSystem& files, EventPump& pump, RunFrontEnd& front,
            BatchTally& tally, Console& console) {
  ReportingProcedure procedure(tally, batch_step::kProcedure);
  QHash<QString, QStringList> writers;
  QStringList outputs;  // in the order first met
  for (int index = 1; index <= front.fileCount(); ++index) {
    if (pump.windowClosed()) break;  // interrupted
    const QString source = front.fileAt(index);
    procedure.setSubject(source, PathRole::Source);
    front.rowAtHand(index, source);
    const OutputPlace place = front.outputPlaceOf(index, source);
    const QString file_name = FileNameOf(source);
    QString output_name = file_name;
    if (!place.keepsName)
      output_name =
          procedure.valueOf(batch_step::kOutputName, [&] { return OutputNameFor(file_name); })
              .value_or(OutputNameWithoutExtension(file_name));
    const QString output = OutputPathIn(place, output_name);
    QStringList& sources = writers[output];
    if (sources.isEmpty()) outputs.append(output);
    sources.append(source);
    const bool shown = ShowRow(options, files, procedure, tally, console, source, output);
    front.rowFinished(index, shown ? RowOutcome::Written : RowOutcome::Failed);
  }
  for (const QString& output : std::as_const(outputs))
    if (writers.value(output).size() > 1) tally.reportSharedOutput(output, writers.value(output));
}

// The run's threads: -j 1 keeps it on one thread, -j N adds N - 1 workers.
LookAheadLimits LimitsFor(const BatchOptions& options) {
  LookAheadLimits limits;
  if (options.jobs == 1) limits.rows = 0;
  if (options.jobs > 1) limits.workers = options.jobs - 1;
  return limits;
}

}  // namespace

int RunBatchMode(const BatchOptions& options, FileSystem& files, EventPump& pump,
                 Console& console, Clock* clock) {
  if (options.filter) return RunFilterMode(options, console);
  BatchTally tally(console, options.verbose);
  std::vector<ListedSource> sources;
  if (!ListSources(options, files, pump, tally, console, sources)) {
    tally.printSummary(options.dryRun);
    return kExitSomeFailed;
  }
  const bool found = !sources.empty();
  if (!options.binary) LeaveOutBinaryFiles(files, tally, sources);

  tally.beginRows(int(sources.size()));
  if (!found) tally.reportNothingFound(options.extensions);
  ConsoleFrontEnd front(sources, options, tally);
  QtClock real_clock;
  Clock& run_clock = clock ? *clock : real_clock;
  if (options.json) front.printJson(console, run_clock);
  if (options.dryRun) {
    DryRun(options, files, pump, front, tally, console);
  } else if (!sources.empty()) {
    GivenOperation input(options.operation);
    BatchRun run(front, input, tally, files, pump);
    run.setLookAheadLimits(LimitsFor(options));
    run.setJournal(RunJournalFolder(), run_clock, QStringLiteral("command line"));
    run.run();
  }
  if (const int signal_number = InterruptionSignal()) {
    tally.reportInterrupted();
    tally.printSummary(options.dryRun);
    return kExitInterrupted + signal_number;
  }
  tally.printSummary(options.dryRun);
  return tally.failed() == 0 && !tally.nothingFound() ? kExitAllWritten : kExitSomeFailed;
}

}  // namespace quillorn
