/*
 * Turns row fates into their journal names and back, and renders a row's detail line and a run's
 * counts line. kFateNames is the one table that both FateName and FateNamed search. A fate missing
 * from it gets the empty name and can never be parsed back.
 */
#include "journal/row_record.h"

#include <array>
#include <utility>

namespace quillorn {
namespace {

constexpr std::array<std::pair<RowFate, const char*>, 6> kFateNames{{
    {RowFate::Written, "written"},
    {RowFate::Replaced, "replaced"},
    {RowFate::Unchanged, "unchanged"},
    {RowFate::Overwritten, "overwritten"},
    {RowFate::Failed, "failed"},
    {RowFate::Skipped, "skipped"},
}};

const QString kDot = QStringLiteral(" · ");

}  // namespace

const char* FateName(RowFate fate) {
  for (const auto& [each, name] : kFateNames)
    if (each == fate) return name;
  // Reached only for a fate without an entry in kFateNames.
  return "";
}

std::optional<RowFate> FateNamed(const QString& name) {
  for (const auto& [each, fate_name] : kFateNames)
    if (name == QLatin1StringView(fate_name)) return each;
  return std::nullopt;
}

QString DetailLine(const RowRecord& record) {
  QString line;
  switch (record.fate) {
    case RowFate::Failed:
      line = QStringLiteral("Failed: %1: %2").arg(record.failedPath, record.reason);
      break;
    case RowFate::Overwritten:
      line = QStringLiteral("Overwritten by a later file in this run: %1 (from %2)")
                 .arg(record.output, record.source);
      break;
    case RowFate::Replaced:
      line = QStringLiteral("Replaced: %1").arg(record.output);
      if (record.write.oldVersion == WriteOutcome::OldVersion::InTrash)
        line += QStringLiteral(" (old version in the trash: %1)").arg(record.write.trashFile);
      else if (record.write.oldVersion == WriteOutcome::OldVersion::Dropped)
        line += QStringLiteral(" (old version not kept)");
      break;
    // Written, Unchanged and Skipped all land here and read as "Written".
    default:
      line = QStringLiteral("Written: %1").arg(record.output);
      break;
  }
  // The note is appended to whichever fate line was built, e.g. "Written: out.txt; source missing,
  // written from an empty text: in.txt".
  if (record.sourceMissing)
    line += QStringLiteral("; source missing, written from an empty text: %1").arg(record.source);
  return line;
}

QString CountsLine(const RunCounts& counts) {
  QString line = QStringLiteral("%1 written").arg(counts.written) + kDot +
                 QStringLiteral("%1 unchanged").arg(counts.unchanged) + kDot +
                 QStringLiteral("%1 failed").arg(counts.failed) + kDot +
                 QStringLiteral("%1 replaced").arg(counts.replaced);
  // The singular and plural are spelled out separately: 1 gives "1 old version", 3 gives "3 old
  // versions", and 0 adds nothing.
  if (counts.inTrash > 0)
    line += counts.inTrash == 1 ? QStringLiteral(", 1 old version in the trash")
                                : QStringLiteral(", %1 old versions in the trash").arg(counts.inTrash);
  // The last three counts appear only when non-zero. For example, 2 written and 1 skipped with all
  // else zero give "2 written · 0 unchanged · 0 failed · 0 replaced · 1 skipped".
  if (counts.sourceMissing > 0) line += kDot + QStringLiteral("%1 source missing").arg(counts.sourceMissing);
  if (counts.overwritten > 0)
    line += kDot + QStringLiteral("%1 overwritten by a later file in this run").arg(counts.overwritten);
  if (counts.skipped > 0) line += kDot + QStringLiteral("%1 skipped").arg(counts.skipped);
  return line;
}

}  // namespace quillorn
