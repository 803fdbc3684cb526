#include "journal/journal_writer.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/clock.h"

namespace quillorn {
namespace {

QString Because(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

JournalWriter::JournalWriter(QString folder, RunHeader header, Clock& clock)
    : folder_(std::move(folder)), header_(std::move(header)), clock_(clock) {}

bool JournalWriter::start() {
  if (started_) return file_.has_value();
  started_ = true;
  header_.started = clock_.now();
  header_.id = NewRunId(header_.started);
  // Two runs started in the same millisecond by one process: the later
  // takes the next free name.
  for (int attempt = 0; attempt < 100 && !file_; ++attempt) {
    const QString id = attempt == 0 ? header_.id : header_.id + u'-' + QString::number(attempt);
    file_ = JournalFile::Create(folder_, id);
    if (file_) header_.id = id;
    if (!file_ && errno != EEXIST) break;
  }
  if (!file_) {
    problem_ = QStringLiteral("the run's journal could not be made in %1: %2").arg(folder_, Because(errno));
    return false;
  }
  KeepNewestJournals(folder_, kJournalsKept);
  append(HeaderLine(header_));
  return true;
}

void JournalWriter::append(const QByteArray& line) {
  if (!file_ || file_->append(line)) return;
  if (problem_.isEmpty())
    problem_ = QStringLiteral("the run's journal could not be written: %1").arg(Because(errno));
}

void JournalWriter::setOperation(const QString& command_name, const QString& label) {
  if (started_ || !header_.operation.isEmpty()) return;
  header_.operation = command_name;
  header_.label = label;
}

void JournalWriter::recorded(const RowRecord& record) {
  // Skipped rows alone (every entry cancelled or blank) change nothing,
  // and leave no journal; they are written once a row does more.
  if (!started_ && record.fate == RowFate::Skipped) {
    skippedBeforeStart_.append(RecordLine(record));
    return;
  }
  if (!start()) return;
  if (!skippedBeforeStart_.isEmpty()) append(std::exchange(skippedBeforeStart_, QByteArray()));
  append(RecordLine(record));
}

void JournalWriter::finish(const RunCounts& counts, bool interrupted) {
  if (started_ && file_) append(SummaryLine(header_.id, counts, clock_.now(), interrupted));
}

}  // namespace quillorn
