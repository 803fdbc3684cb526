#include <QApplication>
#include <cstdio>

#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/qt_desktop.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_settings_store.h"
#include "platform/random_source.h"
#include "ui/form1.h"

namespace {

// Qt aborts with a long message of its own when it finds no display; say it
// plainly instead. An explicit QT_QPA_PLATFORM (offscreen, for example)
// needs no display.
bool HasDisplay() {
  return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
         !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!HasDisplay()) {
    std::fputs("Quillorn needs a graphical display (DISPLAY is not set).\n", stderr);
    return 1;
  }
  QApplication application(argc, argv);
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

  quillorn::Form1 form(platform);
  dialogs.setOwner(&form);
  form.show();
  return application.exec();
}
