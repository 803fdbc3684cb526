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

// One run's journal, open for appending. Lines are copied into a shared
// mapping of the file, whose room is reserved on disk ahead in steps of a
// mebibyte: the page cache holds each line the moment it is appended, so a
// process killed at any moment leaves every line appended before, at the
// cost of a copy rather than a system call per line. Where the file system
// reserves no room (or the mapping is used up), lines are written with
// pwrite() instead. A journal left by a killed process ends in zero bytes
// up to its reserved room; readers pass over them, as over a line left
// half written. Closing cuts the file to what was appended.
class JournalFile {
 public:
  // Makes a new journal named id + ".jsonl" in folder (made as needed,
  // mode 0700), mode 0600; nothing (errno says why) when it cannot. A name
  // already taken is never reused.
  static std::optional<JournalFile> Create(const QString& folder, const QString& id);
  // Opens an existing journal for appending after its last line; nothing
  // when it cannot.
  static std::optional<JournalFile> OpenExisting(const QString& folder, const QString& id);

  JournalFile(JournalFile&& other) noexcept;
  JournalFile& operator=(JournalFile&& other) noexcept;
  ~JournalFile();

  // False (errno says why) when the lines could not all be written.
  bool append(QByteArrayView lines);

 private:
  JournalFile(UniqueFd fd, qint64 end);
  bool reserve(qint64 end);
  bool writeAt(QByteArrayView lines);
  void close();

  UniqueFd fd_;
  char* map_ = nullptr;   // the mapping, of kMappedBytes, while it is used
  qint64 reserved_ = 0;   // the file's size: room reserved for lines
  qint64 used_ = 0;       // the bytes appended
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
