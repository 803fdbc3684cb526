#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "journal/journal_lines.h"

namespace quillorn {

// The runs whose journals are in folder, newest first, as far as a list of
// runs shows them (ParseJournalOutline); journals that cannot be read are
// passed over.
std::vector<RunJournal> RecentRuns(const QString& folder);

// The newest run, as a list shows it; nothing when there is none.
std::optional<RunJournal> NewestRun(const QString& folder);

// A run's state in a list: "undone", "partly undone" or "".
QString UndoStateOf(const RunJournal& run);

// One line of a list of runs: id, local start time, operation, output
// folder, counts, and whether it was undone, separated by tabs.
QString RunListLine(const RunJournal& run);

}  // namespace quillorn
