/*
 * Provides the X display for the window cases: one named in QUILLORN_BENCH_DISPLAY, or an Xvfb
 * started for the session. The first request for an accessible environment also starts a private
 * D-Bus session bus and an AT-SPI listener that logs events to a file in work. environmentFor
 * builds a child's environment for either mode, and EventsBetween counts logged events in a time
 * window. The destructor stops the listener, the bus and Xvfb in the reverse of their start order.
 */
#include "bench/display_session.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#ifndef QUILLORN_BENCH_SOURCE_DIR
#error "the benchmark needs its source folder for the AT-SPI listener"
#endif

namespace quillorn::bench {
namespace {

constexpr int kStartTimeoutMs = 30000;

// Starts program and returns the first line it prints, which announces that
// it is ready (a display number, a bus address, "ready").
QString StartAndReadFirstLine(QProcess& process, const QString& program,
                              const QStringList& arguments) {
  // Separate channels keep stderr out of the ready line and leave it available for the error
  // message.
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.start(program, arguments);
  if (!process.waitForStarted(kStartTimeoutMs))
    throw std::runtime_error("cannot start " + program.toStdString());
  // Each wait allows up to 30 s for more output; a silent wait throws with whatever the program
  // wrote to stderr.
  while (!process.canReadLine())
    if (!process.waitForReadyRead(kStartTimeoutMs))
      throw std::runtime_error(program.toStdString() + " did not get ready: " +
                               process.readAllStandardError().toStdString());
  return QString::fromLocal8Bit(process.readLine()).trimmed();
}

// A null or already finished process is skipped; terminate asks first, and kill follows after 5 s
// without exit.
void Stop(std::unique_ptr<QProcess>& process) {
  if (!process || process->state() == QProcess::NotRunning) return;
  process->terminate();
  if (!process->waitForFinished(5000)) process->kill();
  process->waitForFinished(5000);
}

}  // namespace

DisplaySession::DisplaySession(const QString& work) : work_(work) {
  display_ = qEnvironmentVariable("QUILLORN_BENCH_DISPLAY");
  // A given display is used as is; xvfb_ then stays null, so the destructor's Stop skips it.
  if (!display_.isEmpty()) return;
  // Xvfb picks a free display itself and prints its number once it accepts
  // connections.
  xvfb_ = std::make_unique<QProcess>();
  // -displayfd 1 makes Xvfb print its chosen display number on stdout; a 5 becomes ":5".
  display_ = QStringLiteral(":") +
             StartAndReadFirstLine(*xvfb_, QStringLiteral("Xvfb"),
                                   {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                    QStringLiteral("-noreset"), QStringLiteral("-screen"),
                                    QStringLiteral("0"), QStringLiteral("1280x1024x24")});
}

DisplaySession::~DisplaySession() {
  Stop(listener_);
  Stop(bus_);
  Stop(xvfb_);
}

QProcessEnvironment DisplaySession::environmentFor(bool accessibility) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.insert(QStringLiteral("DISPLAY"), display_);
  // Setting xcb and dropping WAYLAND_DISPLAY keeps the child on the X display; the always-on flag
  // is removed so that only the branch below sets it.
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.remove(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
  if (!accessibility) {
    // A bus that is not there, so no bridge whatever the user's desktop has
    // switched on, and no bus started on the side by autolaunch either.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + work_ + QStringLiteral("/no-bus"));
    return environment;
  }
  // The bus and listener start once, on the first accessible request, and later calls share them
  // and their log.
  if (!listener_) startAccessibility();
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
  environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
  environment.insert(QStringLiteral("QUILLORN_BENCH_ATSPI_LOG"), eventLog_);
  return environment;
}

void DisplaySession::startAccessibility() {
  bus_ = std::make_unique<QProcess>();
  busAddress_ = StartAndReadFirstLine(
      *bus_, QStringLiteral("dbus-daemon"),
      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
  eventLog_ = work_ + QStringLiteral("/atspi-events.log");
  // The old log is removed so that events from earlier sessions are not counted.
  QFile::remove(eventLog_);
  listener_ = std::make_unique<QProcess>();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
  environment.insert(QStringLiteral("DISPLAY"), display_);
  listener_->setProcessEnvironment(environment);
  // pyatspi is Debian's binding for Debian's own Python.
  const QString ready = StartAndReadFirstLine(
      *listener_, QStringLiteral("/usr/bin/python3"),
      {QStringLiteral(QUILLORN_BENCH_SOURCE_DIR "/atspi_listener.py"), eventLog_});
  // The listener's first line must be exactly "ready"; anything else is reported in the exception.
  if (ready != QLatin1String("ready"))
    throw std::runtime_error("the AT-SPI listener said: " + ready.toStdString());
}

// Each log line starts with a time in seconds followed by a space, and both ends of the window are
// inclusive. A missing log counts 0, and a line with no number reads as time 0.
int EventsBetween(const QString& log, double from_seconds, double to_seconds) {
  QFile file(log);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  int count = 0;
  while (!file.atEnd()) {
    const double at = file.readLine().split(' ').front().toDouble();
    if (at >= from_seconds && at <= to_seconds) ++count;
  }
  return count;
}

}  // namespace quillorn::bench
