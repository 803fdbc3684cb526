#pragma once

#include <QString>
#include <QStringList>

#include "text_ops/operations.h"

namespace quillorn {

class FileSystem;

// What a batch run without a window is asked to do. Paths are absolute.
struct BatchOptions {
  Operation operation;
  QString outputFolder;
  // Folders given are scanned for "*." + extension; empty: for every file.
  QString extension;
  bool dryRun = false;
  // Each failure line also names the procedure and step that failed.
  bool verbose = false;
  QStringList paths;
  // An output whose old version no trash can keep is replaced all the same;
  // without it, such an output is left as it is and its file fails.
  bool noTrash = false;
  // With dryRun: each file's change printed as a unified diff, coloured as
  // colour says (auto: when standard output is a terminal that takes it).
  bool diff = false;
  enum class Colour { Auto, Always, Never };
  Colour colour = Colour::Auto;
  // Each file's record and the run's counts as JSON lines on standard
  // output.
  bool json = false;
};

// What the command line asks for.
struct CommandLine {
  enum class Mode { Window, Help, Version, Batch, Runs, Undo, UsageError };
  Mode mode = Mode::Window;
  // Window: the paths to list after start-up, absolute, in the order given.
  QStringList paths;
  BatchOptions batch;
  // UsageError: one line naming the option at fault, without the final "\n".
  QString error;
  // Undo: the run to undo; empty for the newest.
  QString runId;
};

// Reads the arguments (program name first). Relative paths, the output
// folder's too, are taken against current_folder; the output folder must be
// an existing folder.
CommandLine ParseCommandLine(const QStringList& arguments, const QString& current_folder,
                             FileSystem& files);

// What --help and --version print, each ending with "\n".
QString HelpText();
QString VersionText();

}  // namespace quillorn
