#pragma once

// A platform for running the real main window in a benchmark: the real file
// system and Qt event loop, with dialogs that answer from queues, settings
// kept in memory and a desktop that opens nothing.

#include <QHash>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <utility>

#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "platform/platform.h"
#include "platform/settings_store.h"

namespace quillorn::bench {

// Answers each kind of dialog from its own queue, in order. An empty queue
// cancels a prompt, a picker or the file dialog; a message box without a
// queued answer is answered Ok, or No when it asks Yes or No. Shown message
// texts are kept, so a case can tell a failure report from a quiet run.
class QueuedDialogs : public Dialogs {
 public:
  std::deque<std::optional<QString>> textAnswers;
  std::deque<QString> folderAnswers;
  std::deque<QStringList> fileAnswers;
  std::deque<MessageAnswer> messageAnswers;
  QStringList messagesShown;

  MessageAnswer showMessage(const QString& text, const QString& title,
                            MessageButtons buttons, MessageIcon icon) override;
  std::optional<QString> askText(const QString& prompt, const QString& title,
                                 const QString& default_text) override;
  QString pickFolder(const QString& title, const QString& start_folder) override;
  OpenFilesResult openFiles(const QString& title, const QString& filter) override;
};

// Settings that live as long as the benchmark case.
class MemorySettings : public SettingsStore {
 public:
  std::optional<QString> read(const QString& key) override;
  void write(const QString& key, const QString& text) override;

 private:
  QHash<QString, QString> values_;
};

// A desktop that never opens anything (no browser visits during a timing)
// and draws the same number every time. Its desktop and home folder are
// the one it is given, so that the window's default output folder exists.
class QuietDesktop : public Desktop {
 public:
  explicit QuietDesktop(QString folder) : folder_(std::move(folder)) {}

  void openUrl(const QUrl&) override {}
  QString desktopFolder() override { return folder_; }
  QString homeFolder() override { return folder_; }
  int secondsSinceMidnight() override { return 0; }
  void seedRandom(unsigned) override {}
  double nextRandom() override { return 0.5; }

 private:
  QString folder_;
};

// Everything a Form1 needs, with program_folder as the program's folder and
// the desktop and home folder.
struct BenchPlatform {
  explicit BenchPlatform(const QString& program_folder);

  QueuedDialogs dialogs;
  QtEventPump pump;
  MemorySettings settings;
  QuietDesktop desktop;
  Platform platform;
};

}  // namespace quillorn::bench
