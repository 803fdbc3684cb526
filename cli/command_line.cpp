/*
 * Turns the program's arguments into a CommandLine: help, version, listing or undoing runs, a
 * batch run, or the window with paths to list, or else a usage error carrying one printable line.
 * ParseCommandLine first looks for an option whose value was forgotten, then lets
 * QCommandLineParser parse. It then picks the mode by precedence: help, version, --runs or --undo,
 * --batch, the window. Each mode's builder checks which options go together and returns at the
 * first problem found. Relative paths are made absolute against the given current folder, and
 * --output must name an existing folder in the given FileSystem.
 */
#include "cli/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <optional>

#include "platform/path_tests.h"
#include "platform/paths.h"
#include "text_ops/operation_table.h"

namespace quillorn {
namespace {

using Mode = CommandLine::Mode;

// Names in the operation table's order, for the messages that list the choices.
QString OperationNames() {
  QStringList names;
  for (const OperationRow& row : OperationTable()) names.append(row.commandName);
  return names.join(QStringLiteral(", "));
}

// The options, each described in HelpText.
struct Options {
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}};
  QCommandLineOption version{QStringLiteral("version")};
  QCommandLineOption batch{QStringLiteral("batch")};
  // A third argument, the value's name, makes an option take a value; ForgottenValue tells such
  // options by a non-empty valueName.
  QCommandLineOption operation{QStringLiteral("operation"), {}, QStringLiteral("name")};
  QCommandLineOption text{QStringLiteral("text"), {}, QStringLiteral("x")};
  QCommandLineOption find{QStringLiteral("find"), {}, QStringLiteral("y")};
  QCommandLineOption replaceWith{QStringLiteral("replace-with"), {}, QStringLiteral("z")};
  QCommandLineOption output{{QStringLiteral("o"), QStringLiteral("output")}, {}, QStringLiteral("dir")};
  QCommandLineOption extension{{QStringLiteral("e"), QStringLiteral("extension")}, {},
                               QStringLiteral("ext")};
  QCommandLineOption dryRun{{QStringLiteral("n"), QStringLiteral("dry-run")}};
  QCommandLineOption verbose{QStringLiteral("verbose")};
  QCommandLineOption noTrash{QStringLiteral("no-trash")};
  QCommandLineOption diff{QStringLiteral("diff")};
  QCommandLineOption colour{QStringLiteral("color"), {}, QStringLiteral("when")};
  QCommandLineOption json{QStringLiteral("json")};
  QCommandLineOption runs{QStringLiteral("runs")};
  QCommandLineOption undo{QStringLiteral("undo")};
  QCommandLineOption flat{QStringLiteral("flat")};
  QCommandLineOption keepExtension{QStringLiteral("keep-extension")};
  QCommandLineOption inPlace{QStringLiteral("in-place")};
  QCommandLineOption binary{QStringLiteral("binary")};
  QCommandLineOption filesFrom{QStringLiteral("files-from"), {}, QStringLiteral("file")};
  QCommandLineOption null{{QStringLiteral("0"), QStringLiteral("null")}};
  QCommandLineOption jobs{{QStringLiteral("j"), QStringLiteral("jobs")}, {}, QStringLiteral("n")};

  // Every option, registered with the parser; NamesAnOption, ForgottenValue and RunsCommand search
  // this list too.
  QList<QCommandLineOption> all() const {
    return {help,   version,       batch,   operation, text,      find,   replaceWith,
            output, extension,     dryRun,  verbose,   noTrash,   diff,   colour,
            json,   runs,          undo,    flat,      keepExtension, inPlace, binary,
            filesFrom, null,       jobs};
  }
  // The options that mean something only with --batch.
  QList<QCommandLineOption> batchOnly() const {
    // Everything in all() but help, version, batch, runs and undo; WindowCommand refuses each of
    // these when --batch is absent.
    return {operation, text,   find,      replaceWith,   output,  extension, dryRun,
            verbose,   noTrash, diff,     colour,        json,    flat,      keepExtension,
            inPlace,   binary, filesFrom, null,          jobs};
  }
};

const QString kTryHelp = QStringLiteral("Try 'quillorn --help'");

// The option an argument names, as it would be parsed: "--name",
// "--name=value", "-x" or a cluster of short options "-xyz"; nothing for
// anything else ("-", "--", a plain word, an unknown name).
bool NamesAnOption(const QString& argument, const Options& o) {
  // A lone "-" names standard input and "--" ends the options, so neither counts. For a cluster
  // such as "-nv" only its first letter, "n", is looked up.
  if (argument.size() < 2 || !argument.startsWith(u'-') || argument == QStringLiteral("--"))
    return false;
  const bool long_form = argument.startsWith(QStringLiteral("--"));
  // For "--replace-with=x" the name is "replace-with", what precedes the first "=".
  const QString name = long_form ? argument.mid(2).section(u'=', 0, 0) : argument.mid(1, 1);
  for (const QCommandLineOption& option : o.all())
    if (option.names().contains(name) && (long_form || name.size() == 1)) return true;
  return false;
}

// An option that takes a value, written apart from it, whose next argument
// is itself one of the options: the value was most likely forgotten
// ("--replace-with --dry-run"), so the next option must not vanish as a
// text. Written with "=" the value is taken as given. The empty text when
// nothing is wrong.
QString ForgottenValue(const QStringList& arguments, const Options& o) {
  // Starts at 1 to pass over the program's name. The last argument has no next one to check, and a
  // value missing there is left to the parser.
  for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    if (argument == QStringLiteral("--")) break;
    // A "=" means the value is attached, and a word without a leading dash is a value or a path,
    // not an option taking one.
    if (argument.contains(u'=') || !argument.startsWith(u'-')) continue;
    const bool long_form = argument.startsWith(QStringLiteral("--"));
    // Only a short option written alone takes the next argument as value.
    if (!long_form && argument.size() != 2) continue;
    const QString name = argument.mid(long_form ? 2 : 1);
    for (const QCommandLineOption& option : o.all()) {
      if (option.valueName().isEmpty() || !option.names().contains(name)) continue;
      const QString& next = arguments.at(i + 1);
      // Example: "-o -n" gives "-o needs a value, and '-n' is an option; write --output=-n if that
      // is the value meant", the long name taken from the option.
      if (NamesAnOption(next, o))
        return QStringLiteral("%1 needs a value, and '%2' is an option; write %3=%2 if that is "
                              "the value meant")
            .arg(argument, next, long_form ? argument : QStringLiteral("--") + option.names().constLast());
      // The value is stepped over so that it is not examined as an option that might take a value
      // of its own.
      ++i;  // the next argument is this option's value
      break;
    }
  }
  return QString();
}

// The long name is listed last in each option's names, so -o prints as "--output".
QString OptionName(const QCommandLineOption& option) {
  return QStringLiteral("--") + option.names().constLast();
}

// A relative path taken against the current folder; leading "./" dropped so
// listed paths read as a user would write them.
QString AbsolutePath(const QString& path, const QString& current_folder) {
  // An absolute path, or no current folder to resolve against, leaves the path as given. Example:
  // with "/home/a", "././notes" becomes "/home/a/notes" and "./" becomes "/home/a"; with "/" as
  // the folder, "x" becomes "/x" without a doubled separator.
  if (path.startsWith(kPathSeparator) || current_folder.isEmpty()) return path;
  QString rest = path;
  while (rest.startsWith(QStringLiteral("./"))) rest.remove(0, 2);
  if (rest.isEmpty() || rest == QStringLiteral(".")) return current_folder;
  if (current_folder.endsWith(kPathSeparator)) return current_folder + rest;
  return current_folder + kPathSeparator + rest;
}

QString WithoutFinalSeparators(QString folder) {
  while (folder.size() > 1 && folder.endsWith(kPathSeparator)) folder.chop(1);
  return folder;
}

// One line: what is wrong, then where to read how it goes.
CommandLine UsageError(const QString& message) {
  CommandLine command;
  command.mode = Mode::UsageError;
  // Example: "--runs takes no PATH" gives "quillorn: --runs takes no PATH. Try 'quillorn --help'";
  // a message already ending in "." gets no second one.
  const QString ended = message.endsWith(u'.') ? message : message + u'.';
  command.error = QStringLiteral("quillorn: ") + ended + u' ' + kTryHelp;
  return command;
}

// The paths given, absolute; nothing when one of them is empty (an unset
// variable in a script), which would otherwise name the current folder.
std::optional<QStringList> AbsolutePaths(const QStringList& given, const QString& current_folder) {
  QStringList paths;
  for (const QString& path : given) {
    if (path.isEmpty()) return std::nullopt;
    paths.append(AbsolutePath(path, current_folder));
  }
  return paths;
}

const QString kEmptyPath = QStringLiteral("an empty PATH was given");

// The operation and its texts; a usage error's message when they do not fit.
struct OperationChoice {
  std::optional<Operation> operation;
  QString error;
};

OperationChoice ChooseOperation(const QCommandLineParser& parser, const Options& o) {
  // Without --operation there is nothing to run, and the message lists the names to choose from.
  if (!parser.isSet(o.operation))
    return {std::nullopt,
            QStringLiteral("--operation is missing (one of: %1)").arg(OperationNames())};
  const QString name = parser.value(o.operation);
  const OperationRow* row = RowNamed(name);
  if (!row)
    return {std::nullopt, QStringLiteral("--operation: unknown operation '%1' (one of: %2)")
                              .arg(name, OperationNames())};
  // Each of the three texts must be given exactly when the operation's roles take it. The first
  // that does not fit, in the order text, find, replace-with, is the one reported.
  const RolesTaken taken = row->roles;
  const std::pair<const QCommandLineOption*, bool> texts[] = {
      {&o.text, taken.text}, {&o.find, taken.find}, {&o.replaceWith, taken.replaceWith}};
  for (const auto& [option, needed] : texts) {
    const QString option_name = OptionName(*option);
    if (needed && !parser.isSet(*option))
      return {std::nullopt, QStringLiteral("--operation %1 needs %2").arg(name, option_name)};
    if (!needed && parser.isSet(*option))
      return {std::nullopt,
              QStringLiteral("%1 is not used by --operation %2").arg(option_name, name)};
  }
  // An empty text to add or to look for would make a run that changes
  // nothing; only the replacement may be empty.
  for (const QCommandLineOption* option : {&o.text, &o.find})
    if (parser.isSet(*option) && parser.value(*option).isEmpty())
      return {std::nullopt, OptionName(*option) + QStringLiteral(" is empty")};
  // A text not given reads as empty, which is what the operation gets for a role it does not take.
  return {row->make({parser.value(o.text), parser.value(o.find), parser.value(o.replaceWith)}),
          QString()};
}

// --diff and --color: how a dry run shows its changes; a usage error's
// message when they do not fit.
struct DiffChoice {
  bool diff = false;
  BatchOptions::Colour colour = BatchOptions::Colour::Auto;
  QString error;
};

// Checks run in order: --diff without --dry-run, then --color without --diff, then the colour's
// value; "auto" keeps the default Auto.
DiffChoice ChooseDiff(const QCommandLineParser& parser, const Options& o) {
  DiffChoice choice;
  choice.diff = parser.isSet(o.diff);
  // A diff shows what a run would do; it never comes with writing.
  if (choice.diff && !parser.isSet(o.dryRun))
    return {false, choice.colour, QStringLiteral("--diff needs --dry-run")};
  if (!parser.isSet(o.colour)) return choice;
  if (!choice.diff) return {false, choice.colour, QStringLiteral("--color needs --diff")};
  const QString when = parser.value(o.colour);
  if (when == QStringLiteral("always"))
    choice.colour = BatchOptions::Colour::Always;
  else if (when == QStringLiteral("never"))
    choice.colour = BatchOptions::Colour::Never;
  else if (when != QStringLiteral("auto"))
    choice.error =
        QStringLiteral("--color: unknown value '%1' (one of: auto, always, never)").arg(when);
  return choice;
}

// The extensions to scan for, each without its leading dot ("log" and
// ".log" alike); a usage error's message when one is empty or no name.
std::optional<QStringList> ExtensionsOf(const QCommandLineParser& parser, const Options& o,
                                        QString& error) {
  QStringList extensions;
  // Only one leading dot is dropped: ".log" becomes "log", "." becomes empty and is refused, and
  // "..log" keeps ".log".
  for (QString extension : parser.values(o.extension)) {
    if (extension.startsWith(u'.')) extension.remove(0, 1);
    if (extension.isEmpty()) {
      error = QStringLiteral("--extension is empty");
      return std::nullopt;
    }
    if (extension.contains(kPathSeparator)) {
      error = QStringLiteral("--extension: '%1' holds a '/'").arg(extension);
      return std::nullopt;
    }
    extensions.append(extension);
  }
  // No --extension gives an empty list, the help's default of every file.
  return extensions;
}

// -j N: how many threads read and transform files at once.
std::optional<int> JobsOf(const QCommandLineParser& parser, const Options& o) {
  // 0 stands for no count given. A value that is not a whole number, or is below 1 such as "0", is
  // refused.
  if (!parser.isSet(o.jobs)) return 0;
  bool number = false;
  const int jobs = parser.value(o.jobs).toInt(&number);
  if (!number || jobs < 1) return std::nullopt;
  return jobs;
}

// The first of the options given that `-` (a filter from standard input to
// standard output) or --in-place leaves no room for; nullptr when none is.
const QCommandLineOption* FirstSet(const QCommandLineParser& parser,
                                   const QList<const QCommandLineOption*>& options) {
  // The order of the list decides which option the message names when several are set.
  for (const QCommandLineOption* option : options)
    if (parser.isSet(*option)) return option;
  return nullptr;
}

// Standard input to standard output: only the operation and its texts.
CommandLine FilterCommand(const QCommandLineParser& parser, const Options& o, Operation operation) {
  // Every option that shapes files, folders or their listing is refused here; only --operation,
  // its texts and --verbose go with "-".
  const QCommandLineOption* extra =
      FirstSet(parser, {&o.output, &o.extension, &o.dryRun, &o.noTrash, &o.diff, &o.colour, &o.json,
                        &o.flat, &o.keepExtension, &o.inPlace, &o.binary, &o.filesFrom, &o.null,
                        &o.jobs});
  if (extra)
    return UsageError(QStringLiteral("'-' (standard input to standard output) does not go with ") +
                      OptionName(*extra));
  CommandLine command;
  command.mode = Mode::Batch;
  command.batch.operation = std::move(operation);
  command.batch.verbose = parser.isSet(o.verbose);
  // filter marks the standard-input mode; the folder, paths and extensions are left at their
  // defaults.
  command.batch.filter = true;
  return command;
}

CommandLine BatchCommand(const QCommandLineParser& parser, const Options& o,
                         const QString& current_folder, FileSystem& files) {
  // The operation is checked first, so a missing or unknown one is reported before any path or
  // folder problem.
  const OperationChoice choice = ChooseOperation(parser, o);
  if (!choice.operation) return UsageError(choice.error);
  const QStringList given = parser.positionalArguments();
  // "-" alone turns the run into a filter; mixed with other PATHs it is refused.
  if (given.contains(QStringLiteral("-"))) {
    if (given.size() > 1)
      return UsageError(QStringLiteral("'-' (standard input) must be the only PATH"));
    return FilterCommand(parser, o, *choice.operation);
  }
  // --in-place replaces --output, and --flat arranges files inside an output folder, so both are
  // refused with it. Without --in-place, --output is required.
  const bool in_place = parser.isSet(o.inPlace);
  if (in_place) {
    if (const QCommandLineOption* extra = FirstSet(parser, {&o.output, &o.flat}))
      return UsageError(QStringLiteral("--in-place does not go with ") + OptionName(*extra));
  } else if (!parser.isSet(o.output)) {
    return UsageError(QStringLiteral("--output is missing (or give --in-place)"));
  }
  QString extension_error;
  const std::optional<QStringList> extensions = ExtensionsOf(parser, o, extension_error);
  if (!extensions) return UsageError(extension_error);
  const bool files_from = parser.isSet(o.filesFrom);
  // An empty name would otherwise resolve to the current folder; "-" is the way to ask for
  // standard input.
  if (files_from && parser.value(o.filesFrom).isEmpty())
    return UsageError(QStringLiteral("--files-from is empty (give - for standard input)"));
  // --files-from alone may supply every path, so no PATH is needed with it.
  if (given.isEmpty() && !files_from)
    return UsageError(QStringLiteral("no PATH given to --batch (nor --files-from)"));
  const std::optional<QStringList> paths = AbsolutePaths(given, current_folder);
  if (!paths) return UsageError(kEmptyPath);
  QString output_folder;
  if (!in_place) {
    const QString output = parser.value(o.output);
    output_folder = WithoutFinalSeparators(AbsolutePath(output, current_folder));
    // The empty test comes first because AbsolutePath turns an empty name into the current folder,
    // which would exist.
    if (output.isEmpty() || !FolderExists(files, output_folder))
      return UsageError(QStringLiteral("--output: '%1' is not an existing folder").arg(output));
  }
  const DiffChoice diff = ChooseDiff(parser, o);
  if (!diff.error.isEmpty()) return UsageError(diff.error);
  // A dry run writes nothing, so it has no records to print.
  if (parser.isSet(o.json) && parser.isSet(o.dryRun))
    return UsageError(QStringLiteral("--json does not go with --dry-run"));
  // -0 changes how --files-from is read and how a dry run ends its fields, so it needs one of
  // them.
  if (parser.isSet(o.null) && !files_from && !parser.isSet(o.dryRun))
    return UsageError(QStringLiteral("-0 needs --files-from or --dry-run"));
  const std::optional<int> jobs = JobsOf(parser, o);
  if (!jobs)
    return UsageError(QStringLiteral("--jobs: '%1' is not a number of threads (1 or more)")
                          .arg(parser.value(o.jobs)));

  CommandLine command;
  command.mode = Mode::Batch;
  // Positional initialisation: the values fill BatchOptions' leading fields in their declared
  // order, so that order must match this list.
  command.batch = {*choice.operation,      output_folder,           *extensions,
                   parser.isSet(o.dryRun), parser.isSet(o.verbose), *paths,
                   parser.isSet(o.noTrash), diff.diff,             diff.colour,
                   parser.isSet(o.json)};
  BatchOptions& batch = command.batch;
  // In-place comes first, then --flat; otherwise outputs keep their folders below the output
  // folder (Tree).
  batch.layout = in_place                ? BatchOptions::Layout::InPlace
                 : parser.isSet(o.flat) ? BatchOptions::Layout::Flat
                                        : BatchOptions::Layout::Tree;
  // In place, a result replaces its own file, so the name keeps its extension instead of .txt.
  batch.keepExtension = parser.isSet(o.keepExtension) || in_place;
  batch.binary = parser.isSet(o.binary);
  if (files_from) {
    const QString list = parser.value(o.filesFrom);
    // "-" is kept as given, to mean standard input; any other name is made absolute.
    batch.filesFrom = list == QStringLiteral("-") ? list : AbsolutePath(list, current_folder);
  }
  batch.nulSeparated = parser.isSet(o.null);
  batch.jobs = *jobs;
  batch.currentFolder = current_folder;
  return command;
}

// --runs, or --undo with at most one RUN; nothing else goes with them.
CommandLine RunsCommand(const QCommandLineParser& parser, const Options& o) {
  // The two modes exclude each other. After that, every other option, --batch included, is
  // refused, comparing options by their names.
  if (parser.isSet(o.runs) && parser.isSet(o.undo))
    return UsageError(QStringLiteral("--runs and --undo go alone"));
  const QCommandLineOption& chosen = parser.isSet(o.runs) ? o.runs : o.undo;
  for (const QCommandLineOption& option : o.all())
    if (option.names() != chosen.names() && parser.isSet(option))
      return UsageError(OptionName(option) + QStringLiteral(" does not go with ") + OptionName(chosen));
  const QStringList given = parser.positionalArguments();
  CommandLine command;
  if (parser.isSet(o.runs)) {
    if (!given.isEmpty()) return UsageError(QStringLiteral("--runs takes no PATH"));
    command.mode = Mode::Runs;
    return command;
  }
  if (given.size() > 1) return UsageError(QStringLiteral("--undo takes at most one RUN"));
  command.mode = Mode::Undo;
  // With no RUN, runId is empty (value(0) of an empty list), which the help describes as undoing
  // the newest run.
  command.runId = given.value(0);
  return command;
}

CommandLine WindowCommand(const QCommandLineParser& parser, const Options& o,
                          const QString& current_folder) {
  // Only reached when --batch, --runs, --undo, --help and --version are all absent, so any batch
  // option here is misplaced.
  for (const QCommandLineOption& option : o.batchOnly())
    if (parser.isSet(option))
      return UsageError(OptionName(option) + QStringLiteral(" needs --batch"));
  const std::optional<QStringList> paths =
      AbsolutePaths(parser.positionalArguments(), current_folder);
  if (!paths) return UsageError(kEmptyPath);
  CommandLine command;
  command.paths = *paths;
  return command;
}

}  // namespace

// current_folder resolves relative paths; files is used only to check that --output names an
// existing folder.
CommandLine ParseCommandLine(const QStringList& arguments, const QString& current_folder,
                             FileSystem& files) {
  const Options o;
  QCommandLineParser parser;
  parser.addOptions(o.all());
  // The parser takes the first argument for the program's name.
  QStringList with_program = arguments;
  // An empty list still gets a program name, since the parser drops the first argument.
  if (with_program.isEmpty()) with_program.append(QStringLiteral("quillorn"));
  // Checked before parsing, which would otherwise take the next option as the value and lose it.
  const QString forgotten = ForgottenValue(with_program, o);
  if (!forgotten.isEmpty()) return UsageError(forgotten);
  if (!parser.parse(with_program)) return UsageError(parser.errorText());
  // Once parsing has succeeded, help and version win over everything else set; the empty braces
  // leave the other fields at their defaults.
  if (parser.isSet(o.help)) return {Mode::Help, {}, {}, {}};
  if (parser.isSet(o.version)) return {Mode::Version, {}, {}, {}};
  if (parser.isSet(o.runs) || parser.isSet(o.undo)) return RunsCommand(parser, o);
  if (parser.isSet(o.batch)) return BatchCommand(parser, o, current_folder, files);
  return WindowCommand(parser, o, current_folder);
}

// Each operation line pads its name to 18 columns, left-aligned by the negative field width: a
// six-letter name is followed by 12 spaces, then one more before its help.
QString HelpText() {
  QString operations;
  for (const OperationRow& row : OperationTable())
    operations +=
        QStringLiteral("  %1 %2\n").arg(QString(row.commandName), -18).arg(row.commandHelp);
  return QStringLiteral(
             "Usage: quillorn [PATH...]\n"
             "       quillorn --help | --version\n"
             "       quillorn --runs | --undo [RUN]\n"
             "       quillorn --batch --operation NAME --output DIR [OPTION...] PATH...\n"
             "       quillorn --batch --operation NAME --in-place [OPTION...] PATH...\n"
             "       quillorn --batch --operation NAME [--text X] [--find Y]\n"
             "                [--replace-with Z] -\n"
             "\n"
             "Adds text to many text files in one run.\n"
             "\n"
             "Without --batch, opens the window and adds each PATH to its list as a drop\n"
             "would: a folder with every file of its whole tree, a file as given.\n"
             "\n"
             "With --batch, runs one operation over the PATHs without a window and writes\n"
             "each result to DIR, under the file's name with its last extension replaced\n"
             "by .txt. A file found in a folder PATH goes below DIR at its path in that\n"
             "folder; a file given by name goes straight into DIR. Files that look binary\n"
             "(a NUL byte in their first 8 KB, and not UTF-16) are skipped. Each failure\n"
             "is printed as one line naming the path that failed; a line of counts ends\n"
             "the run. Every run that writes leaves a journal in $XDG_STATE_HOME/quillorn/\n"
             "runs (by default ~/.local/state/quillorn/runs), from which --undo puts back\n"
             "what it replaced and removes what it made. A single - as PATH reads standard\n"
             "input and writes the result to standard output.\n"
             "\n"
             "Operations (--operation NAME):\n") +
         operations +
         QStringLiteral(
             "\n"
             "Options:\n"
             "  --batch            run without a window\n"
             "  --operation NAME   the operation to run\n"
             "  --text X           the text to add\n"
             "  --find Y           the text to look for\n"
             "  --replace-with Z   the replacement\n"
             "                     (a value that is itself an option, such as --dry-run,\n"
             "                     must be joined with =: --replace-with=--dry-run)\n"
             "  -o, --output DIR   the output folder; it must exist, and it is never\n"
             "                     scanned for sources itself\n"
             "  --in-place         write each result over its own file (the old content\n"
             "                     goes to the trash, so --undo restores it); no --output\n"
             "  --flat             files found in folders also go straight into DIR (of\n"
             "                     two files with one output name, the later one wins)\n"
             "  --keep-extension   keep each file's own name instead of .txt\n"
             "  -e, --extension EXT  scan folders for files named *.EXT (log or .log); may\n"
             "                     be given again for more (default: every file)\n"
             "  --binary           process files that look binary too\n"
             "  --files-from FILE  process the files and folders named in FILE as well,\n"
             "                     one a line (- reads standard input); a relative name\n"
             "                     keeps its folders below DIR\n"
             "  -0, --null         names in FILE are separated by NUL (find -print0,\n"
             "                     git ls-files -z); a dry run ends each field with NUL\n"
             "  -j, --jobs N       N threads read and transform files (1: one at a time;\n"
             "                     default: one per core)\n"
             "  -n, --dry-run      write nothing; print each source, its output and how\n"
             "                     many places would change, separated by tabs (a name\n"
             "                     holding a control character is quoted as $'...'), and\n"
             "                     name every output that several files would write\n"
             "  --diff             with --dry-run: print instead a unified diff of each\n"
             "                     source as read and the output it would get (3 lines of\n"
             "                     context; a CR shows as \\r, a control character or a\n"
             "                     byte that is not UTF-8 as \\xNN, a backslash as \\\\)\n"
             "  --color=WHEN       colour the diff: auto (when standard output is a\n"
             "                     terminal and NO_COLOR is not set), always or never\n"
             "  --verbose          name the procedure and step of each failure\n"
             "  --no-trash         replace an output even where no trash can keep its old\n"
             "                     version (without it, such an output is left as it is)\n"
             "  --json             print each file's record and the run's counts as JSON\n"
             "                     objects, one per line, on standard output\n"
             "  --runs             list the recent runs, newest first\n"
             "  --undo [RUN]       undo a run (the newest when RUN is left out): outputs\n"
             "                     it replaced come back from the trash, outputs it made\n"
             "                     are removed; a file changed since the run is left alone\n"
             "  -h, --help         print this help and exit\n"
             "  --version          print the version and exit\n"
             "\n"
             "Exit status: 0 when every file was written (or, for --undo, put back),\n"
             "1 when some failed (or were left alone), when no file was found, or when\n"
             "a line could not be written to standard output or standard error,\n"
             "2 when the command line is wrong, 128+N when signal N ended the run.\n");
}

// QUILLORN_VERSION is pasted beside the literals, so it must expand to a string literal at build
// time.
QString VersionText() { return QStringLiteral("quillorn " QUILLORN_VERSION "\n"); }

}  // namespace quillorn
