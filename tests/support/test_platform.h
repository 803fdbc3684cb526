#pragma once

// Doubles of the platform services for tests, and a Platform made of them.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "platform/failure.h"
#include "platform/platform.h"
#include "platform/real_file_system.h"
#include "platform/settings_store.h"

namespace quillorn::testing {

// One dialog the program showed, as the double recorded it.
struct ShownDialog {
  enum class Kind { Message, Input, Folder, OpenFiles } kind;
  QString text;   // message text, input prompt, folder or open-files title
  QString title;  // box title (message, input)
  QString defaultText;  // input default, folder start folder, open-files filter
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::None;
};

// Records every dialog and answers from queues. An input box with no queued
// answer is cancelled; a message box answers Ok (or No for Yes/No); a folder
// picker with no queued answer is cancelled.
class ScriptedDialogs : public Dialogs {
 public:
  std::vector<ShownDialog> shown;
  std::deque<std::optional<QString>> inputAnswers;
  std::deque<MessageAnswer> messageAnswers;
  std::deque<QString> folderAnswers;
  std::deque<OpenFilesResult> openFilesAnswers;
  // Runs while a dialog is open, to act in the middle of a run.
  std::function<void(const ShownDialog&)> onShow;

  MessageAnswer showMessage(const QString& text, const QString& title,
                            MessageButtons buttons, MessageIcon icon) override {
    record({ShownDialog::Kind::Message, text, title, {}, buttons, icon});
    if (!messageAnswers.empty()) return take(messageAnswers);
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  }
  std::optional<QString> askText(const QString& prompt, const QString& title,
                                 const QString& default_text) override {
    record({ShownDialog::Kind::Input, prompt, title, default_text});
    if (inputAnswers.empty()) return std::nullopt;
    return take(inputAnswers);
  }
  QString pickFolder(const QString& title, const QString& start_folder) override {
    record({ShownDialog::Kind::Folder, title, {}, start_folder});
    return folderAnswers.empty() ? QString() : take(folderAnswers);
  }
  OpenFilesResult openFiles(const QString& title, const QString& filter) override {
    record({ShownDialog::Kind::OpenFiles, title, {}, filter});
    return openFilesAnswers.empty() ? OpenFilesResult{} : take(openFilesAnswers);
  }

  // The texts of the messages (not inputs) shown, in order.
  QStringList messages() const {
    QStringList texts;
    for (const auto& d : shown)
      if (d.kind == ShownDialog::Kind::Message) texts << d.text;
    return texts;
  }
  QStringList prompts() const {
    QStringList texts;
    for (const auto& d : shown)
      if (d.kind == ShownDialog::Kind::Input) texts << d.text;
    return texts;
  }

 private:
  template <class T>
  static T take(std::deque<T>& queue) {
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
  }
  void record(ShownDialog dialog) {
    shown.push_back(dialog);
    if (onShow) onShow(shown.back());
  }
};

// An in-memory settings store; it can be made to refuse writes.
class MemorySettingsStore : public SettingsStore {
 public:
  QHash<QString, QString> values;
  std::vector<QString> writtenKeys;
  bool refuseWrites = false;

  std::optional<QString> read(const QString& key) override {
    const auto it = values.constFind(key);
    if (it == values.constEnd()) return std::nullopt;
    return *it;
  }
  void write(const QString& key, const QString& text) override {
    if (refuseWrites) throw Failure(FailureKind::PermissionDenied);
    values.insert(key, text);
    writtenKeys.push_back(key);
  }
};

// A desktop whose draws, folders and opened addresses the test decides.
class FakeDesktop : public Desktop {
 public:
  std::vector<QUrl> opened;
  QString desktop;
  QString home;
  int seconds = 0;
  std::deque<double> draws;
  std::optional<unsigned> seed;

  void openUrl(const QUrl& url) override { opened.push_back(url); }
  QString desktopFolder() override { return desktop; }
  QString homeFolder() override { return home; }
  int secondsSinceMidnight() override { return seconds; }
  void seedRandom(unsigned s) override { seed = s; }
  double nextRandom() override {
    if (draws.empty()) return 0.5;
    const double d = draws.front();
    draws.pop_front();
    return d;
  }
};

// Runs Qt's pending events like the real pump, counts the calls and can run
// a test's action at a chosen call.
class ScriptedEventPump : public EventPump {
 public:
  int calls = 0;
  std::function<void(int call)> onPump;

  bool runPendingEvents() override {
    ++calls;
    if (onPump) onPump(calls);
    if (!closed_) real_.runPendingEvents();
    return !closed_;
  }
  void markWindowClosed() override { closed_ = true; }
  bool windowClosed() const override { return closed_; }

 private:
  QtEventPump real_;
  bool closed_ = false;
};

// The real file system, with hooks to make single calls fail or answer
// differently.
class ScriptedFileSystem : public LinuxFileSystem {
 public:
  std::function<void(const QString& path)> beforeWrite;  // may throw Failure
  std::function<void(const QString& path)> beforeRead;   // may throw Failure
  QHash<QString, int> attributeOverrides;
  QHash<QString, FailureKind> listingFailures;

  QByteArray readWholeFile(const QString& path) override {
    if (beforeRead) beforeRead(path);
    return LinuxFileSystem::readWholeFile(path);
  }
  void writeWholeFile(const QString& path, QByteArrayView bytes) override {
    if (beforeWrite) beforeWrite(path);
    LinuxFileSystem::writeWholeFile(path, bytes);
  }
  int attributes(const QString& path) override {
    const auto it = attributeOverrides.constFind(path);
    return it != attributeOverrides.constEnd() ? *it : LinuxFileSystem::attributes(path);
  }
  QStringList subFolderNames(const QString& folder) override {
    const auto it = listingFailures.constFind(folder);
    if (it != listingFailures.constEnd()) throw Failure(*it);
    return LinuxFileSystem::subFolderNames(folder);
  }
};

// A Platform made of the doubles above, with a temporary program folder.
struct TestPlatform {
  ScriptedFileSystem files;
  ScriptedDialogs dialogs;
  ScriptedEventPump pump;
  MemorySettingsStore settings;
  FakeDesktop desktop;
  QTemporaryDir programFolder;
  QTemporaryDir homeFolder;  // the default output folder, as no desktop folder is set
  Platform platform{files, dialogs, pump, settings, desktop, programFolder.path()};

  TestPlatform() { desktop.home = homeFolder.path(); }
};

}  // namespace quillorn::testing
