#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "file_list/drop_command.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/event_pump.h"
#include "platform/file_system.h"
#include "platform/interruption.h"
#include "platform/platform.h"
#include "platform/process_start.h"
#include "platform_gui/qt_desktop.h"
#include "platform_gui/qt_dialogs.h"
#include "platform/qt_settings_store.h"
#include "platform/random_source.h"
#include "cli/batch_mode.h"
#include "cli/command_line.h"
#include "cli/run_history.h"
#include "platform/journal_files.h"
#include "ui/interruption_watch.h"
#include "ui/main_window.h"
#include "ui/window_closing.h"

namespace {

using quillorn::CommandLine;

// Qt aborts with a long message of its own when it finds no display; say it
// plainly instead. An explicit QT_QPA_PLATFORM (offscreen, for example)
// needs no display.
bool HasDisplay() {
  return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
         !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The window, with the paths of the command line appended to its list once
// it is up, exactly as if they had been dropped on it.
int RunWindow(char* program, const QStringList& paths) {
  if (!HasDisplay()) {
    std::fputs("Quillorn needs a graphical display (DISPLAY is not set).\n", stderr);
    return 1;
  }
  // Qt is given the program name only: the arguments were read already, and a
  // path after "--" must not be taken for one of Qt's own options.
  int qt_argc = 1;
  char* qt_argv[] = {program, nullptr};
  QApplication application(qt_argc, qt_argv);
  // The desktop entry's id, so a desktop can match the window to its entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("example.quillorn.Quillorn"));

  quillorn::QtDialogs dialogs;
  quillorn::QtEventPump pump;
  quillorn::QtSettingsStore settings;
  quillorn::QtDesktop desktop;
  quillorn::QtClock clock;
  quillorn::MersenneTwisterSource random;
  quillorn::Platform platform{quillorn::RealFileSystem(), dialogs, pump, settings, desktop,
                              clock, random, QCoreApplication::applicationDirPath()};

  quillorn::MainWindow form(platform);
  dialogs.setOwner(&form);
  // SIGINT, SIGTERM or SIGHUP close the window as its close button would:
  // a run ends after the file at hand, never in the middle of a write.
  quillorn::CatchInterruptions();
  quillorn::InterruptionWatch watch([&form](int) { quillorn::CloseWithDialogsInFront(form); });
  form.show();
  // Queued, so the window is shown before a large folder is scanned.
  if (!paths.isEmpty())
    QTimer::singleShot(0, &form, [&] { quillorn::DropCommand(platform, form.fileList()).run(paths); });
  return application.exec();
}

// Help, version, a usage error or a batch run: no display, no widgets, and
// the settings are neither read nor written.
int RunInTerminalWith(quillorn::Console& console, const CommandLine& command) {
  switch (command.mode) {
    case CommandLine::Mode::Help: console.writeOut(quillorn::HelpText()); return 0;
    case CommandLine::Mode::Version: console.writeOut(quillorn::VersionText()); return 0;
    case CommandLine::Mode::UsageError:
      console.writeError(command.error + u'\n');
      return quillorn::kExitUsageError;
    case CommandLine::Mode::Runs: return quillorn::ListRecentRuns(quillorn::RunJournalFolder(), console);
    case CommandLine::Mode::Undo: {
      quillorn::QtClock clock;
      return quillorn::UndoRunMode(quillorn::RunJournalFolder(), command.runId, console, clock);
    }
    default: break;
  }
  // An interruption ends the run after the file at hand, not in the middle
  // of a write.
  quillorn::CatchInterruptions();
  quillorn::TerminalEventPump pump;
  return quillorn::RunBatchMode(command.batch, quillorn::RealFileSystem(), pump, console);
}

// A line that could not be written (a full disk, a closed pipe) is no
// success: the status says so where nothing else did.
int RunInTerminal(char* program, const CommandLine& command) {
  int qt_argc = 1;
  char* qt_argv[] = {program, nullptr};
  QCoreApplication application(qt_argc, qt_argv);
  quillorn::StandardConsole console;
  const int status = RunInTerminalWith(console, command);
  if (console.finish()) return status;
  std::fputs("quillorn: write error: some output could not be written\n", stderr);
  return status == 0 ? quillorn::kExitSomeFailed : status;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Read from the raw bytes before Qt sees them, so no path is decoded with
  // the locale.
  const CommandLine command = quillorn::ParseCommandLine(
      quillorn::ArgumentsFromNative(argc, argv), quillorn::CurrentFolder(), quillorn::RealFileSystem());
  static char fallback_name[] = "quillorn";
  char* const program = argc > 0 && argv[0] ? argv[0] : fallback_name;
  if (command.mode == CommandLine::Mode::Window) return RunWindow(program, command.paths);
  return RunInTerminal(program, command);
}
