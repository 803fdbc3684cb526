#include <QApplication>
#include <QHash>
#include <QUrl>
#include <cstdio>
#include <random>

#include "platform/desktop.h"
#include "platform/event_pump.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/qt_dialogs.h"
#include "platform/settings_store.h"
#include "ui/form1.h"

namespace {

// Qt aborts with a long message of its own when it finds no display; say it
// plainly instead. An explicit QT_QPA_PLATFORM (offscreen, for example)
// needs no display.
bool HasDisplay() {
  return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
         !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Stand-ins until the settings store and the desktop services are built:
// settings live for one run, the desktop knows no folders.
class SessionSettingsStore : public quillorn::SettingsStore {
 public:
  std::optional<QString> read(const QString& key) override {
    const auto it = values_.constFind(key);
    if (it == values_.constEnd()) return std::nullopt;
    return *it;
  }
  void write(const QString& key, const QString& text) override { values_.insert(key, text); }

 private:
  QHash<QString, QString> values_;
};

class PlainDesktop : public quillorn::Desktop {
 public:
  void openUrl(const QUrl&) override {}
  QString desktopFolder() override { return {}; }
  QString homeFolder() override { return {}; }
  int secondsSinceMidnight() override { return 0; }
  void seedRandom(unsigned seed) override { engine_.seed(seed); }
  double nextRandom() override { return std::uniform_real_distribution<double>(0, 1)(engine_); }

 private:
  std::mt19937 engine_;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (!HasDisplay()) {
    std::fputs("Quillorn needs a graphical display (DISPLAY is not set).\n", stderr);
    return 1;
  }
  QApplication application(argc, argv);

  quillorn::QtDialogs dialogs;
  quillorn::QtEventPump pump;
  SessionSettingsStore settings;
  PlainDesktop desktop;
  quillorn::Platform platform{quillorn::RealFileSystem(), dialogs,  pump,
                              settings,                   desktop, QCoreApplication::applicationDirPath()};

  quillorn::Form1 form(platform);
  form.show();
  return application.exec();
}
