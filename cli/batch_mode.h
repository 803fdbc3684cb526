#pragma once

namespace quillorn {

struct BatchOptions;
class Clock;
class Console;
class EventPump;
class FileSystem;

// Exit statuses of a batch run without a window.
constexpr int kExitAllWritten = 0;
constexpr int kExitSomeFailed = 1;
constexpr int kExitUsageError = 2;
// Ended by a signal after the file at hand: this plus the signal's number,
// as a shell reports a process the signal ended.
constexpr int kExitInterrupted = 128;

// The batch run of the window, without one: the paths are listed as the
// window would list them (files as given, folders scanned by the folder
// command's rules for "*." + extension, or for every file), then the run of
// the start button goes over the list with the command line's texts. A path
// that does not exist is reported and left out, as there is nothing to
// read. A dry run writes nothing and prints, per file, the output path, a
// tab and how many places the operation would change.
//
// A caught SIGINT, SIGTERM or SIGHUP (platform/interruption.h) ends the run
// after the file at hand, which is finished whole; the summary is still
// printed. Returns kExitAllWritten, kExitSomeFailed, or kExitInterrupted
// plus the signal's number.
//
// Each run that writes leaves a journal (platform/journal_files.h), its
// times from clock (the system's when none is given).
int RunBatchMode(const BatchOptions& options, FileSystem& files, EventPump& pump, Console& console,
                 Clock* clock = nullptr);

}  // namespace quillorn
