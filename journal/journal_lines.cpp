/*
 * Turns run records into journal lines and reads them back. Each writer builds one JsonLine object
 * with "type" first. Parse reads the text line by line with QJsonDocument, keeping the header, the
 * latest record for each row, the summary counts and the undo entries. Helpers map the enums to
 * the words stored in the lines and back, and any unknown word falls to a default. When no summary
 * line exists, ParseJournal derives the counts from the rows. ParseJournalOutline skips file and
 * undo lines and falls back to a full parse in that case.
 */
#include "journal/journal_lines.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <map>

#include "journal/json_line.h"
#include "journal/run_account.h"

namespace quillorn {
namespace {

const char* OldVersionName(WriteOutcome::OldVersion old) {
  switch (old) {
    case WriteOutcome::OldVersion::None:
      return "none";
    case WriteOutcome::OldVersion::InTrash:
      return "trash";
    case WriteOutcome::OldVersion::RunsOwn:
      return "run";
    case WriteOutcome::OldVersion::Dropped:
      return "dropped";
  }
  return "none";
}

WriteOutcome::OldVersion OldVersionNamed(const QString& name) {
  if (name == u"trash") return WriteOutcome::OldVersion::InTrash;
  if (name == u"run") return WriteOutcome::OldVersion::RunsOwn;
  if (name == u"dropped") return WriteOutcome::OldVersion::Dropped;
  // Any other word gives None, including an absent field, which reads as an empty string.
  return WriteOutcome::OldVersion::None;
}

const char* UndoResultName(UndoResult result) {
  switch (result) {
    case UndoResult::Restored:
      return "restored";
    case UndoResult::Removed:
      return "removed";
    case UndoResult::LeftAlone:
      return "left";
  }
  return "left";
}

UndoResult UndoResultNamed(const QString& name) {
  if (name == u"restored") return UndoResult::Restored;
  if (name == u"removed") return UndoResult::Removed;
  return UndoResult::LeftAlone;
}

// Only these fates carry a written file, so only they get the "created", "written" and old-version
// fields in RecordLine.
bool WroteOutput(const RowRecord& record) {
  return record.fate == RowFate::Written || record.fate == RowFate::Replaced ||
         record.fate == RowFate::Overwritten;
}

JsonLine FileLine(const WrittenFile& file) {
  JsonLine line;
  // Device and inode are written as signed 64-bit numbers, and FileFrom casts them back to
  // unsigned. The hash goes as hex text, as the header explains.
  line.field("device", qint64(file.device))
      .field("inode", qint64(file.inode))
      .field("size", file.size)
      .field("modified", file.modified)
      .field("hash", HexOfHash(file.hash));
  return line;
}

WrittenFile FileFrom(const QJsonObject& object) {
  return {quint64(object.value(u"device").toInteger()), quint64(object.value(u"inode").toInteger()),
          object.value(u"size").toInteger(), object.value(u"modified").toInteger(),
          HashOfHex(object.value(u"hash").toString())};
}

RowRecord RecordFrom(const QJsonObject& object) {
  RowRecord record;
  record.row = object.value(u"row").toInt();
  record.source = object.value(u"source").toString();
  record.output = object.value(u"output").toString();
  // An unknown or missing outcome word reads the row back as skipped.
  record.fate = FateNamed(object.value(u"outcome").toString()).value_or(RowFate::Skipped);
  record.sourceMissing = object.value(u"sourceMissing").toBool();
  // The "written" object is present only for fates that wrote output; otherwise write keeps its
  // defaults. An absent "created" reads as false and gives Replaced.
  if (object.contains(u"written")) {
    record.write.kind = object.value(u"created").toBool() ? WriteOutcome::Kind::Created
                                                          : WriteOutcome::Kind::Replaced;
    record.write.written = FileFrom(object.value(u"written").toObject());
  }
  record.write.oldVersion = OldVersionNamed(object.value(u"oldVersion").toString());
  record.write.trashFile = object.value(u"trashFile").toString();
  record.write.trashInfo = object.value(u"trashInfo").toString();
  // Fields RecordLine left out read back as 0, false or empty.
  record.overwrittenBy = object.value(u"overwrittenBy").toInt();
  // A missing "failure" value gives an empty object, so path and reason come back empty.
  const QJsonObject failure = object.value(u"failure").toObject();
  record.failedPath = failure.value(u"path").toString();
  record.reason = failure.value(u"reason").toString();
  return record;
}

RunCounts CountsFrom(const QJsonObject& object) {
  RunCounts counts;
  counts.written = object.value(u"written").toInt();
  counts.replaced = object.value(u"replaced").toInt();
  counts.inTrash = object.value(u"inTrash").toInt();
  counts.unchanged = object.value(u"unchanged").toInt();
  counts.failed = object.value(u"failed").toInt();
  counts.skipped = object.value(u"skipped").toInt();
  counts.overwritten = object.value(u"overwritten").toInt();
  counts.sourceMissing = object.value(u"sourceMissing").toInt();
  return counts;
}

QDateTime TimeFrom(const QJsonValue& value) {
  // A missing or unparsable value gives an invalid QDateTime.
  return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

}  // namespace

QString JournalTime(const QDateTime& time) {
  return time.toUTC().toString(Qt::ISODateWithMs);
}

QByteArray HeaderLine(const RunHeader& header) {
  return JsonLine()
      .field("type", "run")
      .field("version", qint64(1))
      .field("id", header.id)
      .field("started", JournalTime(header.started))
      .field("operation", header.operation)
      .field("label", header.label)
      .field("outputFolder", header.outputFolder)
      .field("frontEnd", header.frontEnd)
      .text();
}

QByteArray RecordLine(const RowRecord& record) {
  JsonLine line;
  line.field("type", "file")
      .field("row", qint64(record.row))
      .field("source", record.source)
      .field("output", record.output)
      .field("outcome", FateName(record.fate));
  // Written only when true; the parse reads an absent field as false.
  if (record.sourceMissing) line.field("sourceMissing", true);
  if (WroteOutput(record)) {
    line.field("created", record.write.kind == WriteOutcome::Kind::Created)
        .object("written", FileLine(record.write.written));
    // None is left out, and OldVersionNamed reads the absent field back as None.
    if (record.write.oldVersion != WriteOutcome::OldVersion::None)
      line.field("oldVersion", OldVersionName(record.write.oldVersion));
    if (!record.write.trashFile.isEmpty())
      line.field("trashFile", record.write.trashFile).field("trashInfo", record.write.trashInfo);
  }
  if (record.fate == RowFate::Overwritten) line.field("overwrittenBy", qint64(record.overwrittenBy));
  if (record.fate == RowFate::Failed)
    line.object("failure", JsonLine().field("path", record.failedPath).field("reason", record.reason));
  return line.text();
}

QByteArray SummaryLine(const QString& run_id, const RunCounts& counts, const QDateTime& ended,
                       bool interrupted) {
  return JsonLine()
      .field("type", "summary")
      .field("run", run_id)
      .field("ended", JournalTime(ended))
      .field("interrupted", interrupted)
      .field("written", qint64(counts.written))
      .field("replaced", qint64(counts.replaced))
      .field("inTrash", qint64(counts.inTrash))
      .field("unchanged", qint64(counts.unchanged))
      .field("failed", qint64(counts.failed))
      .field("skipped", qint64(counts.skipped))
      .field("overwritten", qint64(counts.overwritten))
      .field("sourceMissing", qint64(counts.sourceMissing))
      .text();
}

QByteArray UndoLine(const UndoEntry& entry, const QDateTime& when) {
  JsonLine line;
  line.field("type", "undo")
      .field("time", JournalTime(when))
      .field("output", entry.output)
      .field("result", UndoResultName(entry.result));
  if (!entry.reason.isEmpty()) line.field("reason", entry.reason);
  return line.text();
}

QByteArray UndoneLine(const QDateTime& when, bool complete) {
  return JsonLine().field("type", "undone").field("time", JournalTime(when)).field("complete", complete).text();
}

namespace {

bool IsFileLine(const QByteArray& line) {
  // The match relies on JsonLine's exact output: "type" first and no spaces. The comma after
  // "undo" keeps "undone" lines from matching. A file line written any other way is not skipped
  // and is parsed normally.
  return line.startsWith("{\"type\":\"file\"") || line.startsWith("{\"type\":\"undo\",");
}

std::optional<RunJournal> Parse(const QByteArray& text, bool outline) {
  RunJournal journal;
  bool has_header = false;
  // Keyed by row, so a later line for a row replaces the earlier one, and the rows come out in
  // ascending row order.
  std::map<int, RowRecord> rows;
  // The final newline leaves an empty last piece, which the next check passes over.
  for (const QByteArray& line : text.split('\n')) {
    if (line.isEmpty() || (outline && IsFileLine(line))) continue;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    // A partial last line from a killed run fails to parse here and is dropped, as is any line
    // that is not an object.
    if (error.error != QJsonParseError::NoError || !document.isObject()) continue;
    const QJsonObject object = document.object();
    const QString type = object.value(u"type").toString();
    if (type == u"run") {
      has_header = true;
      journal.header = {object.value(u"id").toString(),           TimeFrom(object.value(u"started")),
                        object.value(u"operation").toString(),    object.value(u"label").toString(),
                        object.value(u"outputFolder").toString(), object.value(u"frontEnd").toString()};
    } else if (type == u"file") {
      RowRecord record = RecordFrom(object);
      rows[record.row] = std::move(record);
    } else if (type == u"summary") {
      journal.counts = CountsFrom(object);
      journal.interrupted = object.value(u"interrupted").toBool();
    } else if (type == u"undo") {
      journal.undone.push_back({object.value(u"output").toString(),
                                UndoResultNamed(object.value(u"result").toString()),
                                object.value(u"reason").toString()});
    } else if (type == u"undone") {
      // Each "undone" line counts one finished undo; only the last one's flag stands.
      ++journal.undoCount;
      journal.undoComplete = object.value(u"complete").toBool();
    }
  }
  if (!has_header) return std::nullopt;
  // Records are moved out of the map, which is discarded afterwards.
  for (auto& [row, record] : rows) journal.rows.push_back(std::move(record));
  return journal;
}

}  // namespace

std::optional<RunJournal> ParseJournal(const QByteArray& text) {
  std::optional<RunJournal> journal = Parse(text, false);
  if (journal && !journal->counts) {
    // No counts: the run was killed before its end.
    journal->counts = CountsOf(journal->rows);
    journal->interrupted = true;
  }
  return journal;
}

std::optional<RunJournal> ParseJournalOutline(const QByteArray& text) {
  std::optional<RunJournal> journal = Parse(text, true);
  // The outline skipped the file lines, so without a summary it reparses the whole text to count
  // them. That parse also marks the run interrupted and fills the undo entries.
  if (journal && !journal->counts) journal = ParseJournal(text);
  return journal;
}

RunCounts CountsOf(const std::vector<RowRecord>& rows) {
  RunAccount account;
  // RunAccount decides which count each row's fate adds to.
  for (const RowRecord& row : rows) account.add(row);
  return account.counts();
}

}  // namespace quillorn
