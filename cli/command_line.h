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
  // Folders given are scanned for "*." + each extension (given without its
  // dot); none: for every file.
  QStringList extensions;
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
  // Where outputs go: files found in a folder given keep their path below
  // that folder (Tree), or all go straight into the output folder (Flat);
  // InPlace writes each result over its source. Files given one by one go
  // straight into the output folder.
  enum class Layout { Tree, Flat, InPlace };
  Layout layout = Layout::Tree;
  // Each output keeps its source's name instead of taking ".txt".
  bool keepExtension = false;
  // Files that look binary are processed too, instead of being skipped.
  bool binary = false;
  // A file of names to process as well ("-": standard input), one a line,
  // or NUL-separated with nulSeparated; relative names keep their folders
  // below the output folder, as files found in a folder do.
  QString filesFrom;
  // NUL separates the names read from filesFrom, and the fields a dry run
  // prints.
  bool nulSeparated = false;
  // Threads that read and transform files at once; 0: one per core.
  int jobs = 0;
  // Standard input transformed to standard output; nothing else is read or
  // written.
  bool filter = false;
  // The current folder, against which the names of filesFrom are taken.
  QString currentFolder;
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
