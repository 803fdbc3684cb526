#pragma once

// The difference between two texts as lines, for showing what an operation
// would change: which lines stay, which go and which come, and the hunks of
// a unified diff. Lines are compared as bytes, their line break included, so
// a CR LF and a lone LF are different lines, and so are a last line with and
// without its break.

#include <QByteArrayView>
#include <QtGlobal>
#include <vector>

namespace quillorn {

// The lines of a text: each ends after its LF; the last one may have none.
// An empty text has no line.
std::vector<QByteArrayView> LinesOf(QByteArrayView text);

enum class LineChange { Kept, Removed, Added };

// One step from the old lines to the new ones. A kept line has its place in
// both, a removed one only in the old lines, an added one only in the new.
struct DiffStep {
  LineChange change;
  qsizetype before = -1;  // index into the old lines, or -1
  qsizetype after = -1;   // index into the new lines, or -1
  bool operator==(const DiffStep&) const = default;
};

// How much comparing the diff may do before it gives up on finding the
// fewest changes: about this many line comparisons. The common head and
// tail of the two texts are always found; past the budget, everything
// between them counts as removed and added, which is still a true diff.
constexpr qsizetype kDiffWorkBudget = 40'000'000;

// The steps from before to after, in order: every line of each once. Within
// a run of changes the removed lines come before the added ones, as diff -u
// shows them. Finds the fewest changes (Myers' algorithm) unless that would
// take more than work_budget.
std::vector<DiffStep> DiffLines(const std::vector<QByteArrayView>& before,
                                const std::vector<QByteArrayView>& after,
                                qsizetype work_budget = kDiffWorkBudget);

// A stretch of changes with the unchanged lines around it. Starts are
// indexes (from 0) of the first line of the stretch on each side; a side
// with no line has its start where its lines would go.
struct DiffHunk {
  qsizetype beforeStart = 0;
  qsizetype beforeCount = 0;
  qsizetype afterStart = 0;
  qsizetype afterCount = 0;
  std::vector<DiffStep> steps;
};

// The hunks of steps, each change with up to context kept lines before and
// after it; hunks whose context would meet or overlap are one.
std::vector<DiffHunk> HunksOf(const std::vector<DiffStep>& steps, int context = 3);

}  // namespace quillorn
