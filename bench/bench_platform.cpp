/*
 * Scripted dialogs and in-memory settings for benchmarks. Each dialog call takes the next queued
 * answer, and a fixed fallback takes over once the queue is empty, so a benchmark never waits on a
 * person.
 */
#include "bench/bench_platform.h"

#include "platform/file_system.h"

namespace quillorn::bench {
namespace {

// Moves the front value out and removes it; an empty queue gives no value.
template <class T>
std::optional<T> Take(std::deque<T>& queue) {
  if (queue.empty()) return std::nullopt;
  T value = std::move(queue.front());
  queue.pop_front();
  return value;
}

}  // namespace

MessageAnswer QueuedDialogs::showMessage(const QString& text, const QString&,
                                         MessageButtons buttons, MessageIcon) {
  messagesShown << text;
  // An empty queue answers No to a Yes/No question and Ok to anything else.
  const MessageAnswer otherwise =
      buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  return Take(messageAnswers).value_or(otherwise);
}

std::optional<QString> QueuedDialogs::askText(const QString&, const QString&,
                                              const QString&) {
  // No queued text reads as a cancelled input box.
  return Take(textAnswers).value_or(std::nullopt);
}

QString QueuedDialogs::pickFolder(const QString&, const QString&) {
  // No queued folder gives an empty path.
  return Take(folderAnswers).value_or(QString());
}

OpenFilesResult QueuedDialogs::openFiles(const QString&, const QString&) {
  return OpenFilesResult{Take(fileAnswers).value_or(QStringList())};
}

// A key never written reads as no value, not as an empty text.
std::optional<QString> MemorySettings::read(const QString& key) {
  const auto it = values_.constFind(key);
  if (it == values_.constEnd()) return std::nullopt;
  return *it;
}

void MemorySettings::write(const QString& key, const QString& text) { values_.insert(key, text); }

BenchPlatform::BenchPlatform(const QString& program_folder)
    : desktop(program_folder), platform{RealFileSystem(), dialogs, pump, settings, desktop, program_folder} {}

}  // namespace quillorn::bench
