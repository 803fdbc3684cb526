#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/unique_fd.h"

namespace quillorn {

// Where run journals are kept: $XDG_STATE_HOME/quillorn/runs, by default
// ~/.local/state/quillorn/runs. Journals hold the paths a person worked
// on, so the folders are made open to the user alone.
QString RunJournalFolder();

// One run's journal, open for appending. Each append is one write() of
// whole lines to a file opened O_APPEND, so a process killed at any moment
// leaves every line before the one being written whole, and a reader
// passes over a line left half written.
class JournalFile {
 public:
  // Makes a new journal named id + ".jsonl" in folder (made as needed,
  // mode 0700), mode 0600; nothing (errno says why) when it cannot. A name
  // already taken is never reused.
  static std::optional<JournalFile> Create(const QString& folder, const QString& id);
  // Opens an existing journal for appending; nothing when it cannot.
  static std::optional<JournalFile> OpenExisting(const QString& folder, const QString& id);

  // False (errno says why) when the lines could not all be written.
  bool append(QByteArrayView lines);

 private:
  explicit JournalFile(UniqueFd fd) : fd_(std::move(fd)) {}
  UniqueFd fd_;
};

// The ids of the journals in folder, newest first (ids sort by time).
QStringList JournalIds(const QString& folder);
// A journal's whole text; nothing when it cannot be read.
std::optional<QByteArray> ReadJournalText(const QString& folder, const QString& id);
// Removes the oldest journals so that at most keep are left.
void KeepNewestJournals(const QString& folder, int keep);

// A new run's id: its start in UTC to the millisecond and the process id,
// "20261213-141111-250-4242", so ids sort by time.
QString NewRunId(const QDateTime& started);

}  // namespace quillorn
