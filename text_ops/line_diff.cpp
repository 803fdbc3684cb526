#include "text_ops/line_diff.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace quillorn {
namespace {

// The most changes the fewest-changes search looks for. It keeps one row of
// positions per change counted, so its memory grows with the square of
// this: some 36 MB at the most.
constexpr qsizetype kMostEdits = 3000;

using LineId = std::int32_t;
using Ids = std::vector<LineId>;

std::string_view ViewOf(QByteArrayView line) { return {line.data(), size_t(line.size())}; }

// Each distinct line as a number, so that comparing two lines costs one
// comparison whatever their length.
struct NumberedLines {
  Ids before, after;
};

NumberedLines Numbered(const std::vector<QByteArrayView>& before,
                       const std::vector<QByteArrayView>& after, qsizetype first,
                       qsizetype before_end, qsizetype after_end) {
  std::unordered_map<std::string_view, LineId> numbers;
  const auto number = [&numbers](QByteArrayView line) {
    return numbers.try_emplace(ViewOf(line), LineId(numbers.size())).first->second;
  };
  NumberedLines lines;
  lines.before.reserve(size_t(before_end - first));
  lines.after.reserve(size_t(after_end - first));
  for (qsizetype i = first; i < before_end; ++i) lines.before.push_back(number(before[size_t(i)]));
  for (qsizetype i = first; i < after_end; ++i) lines.after.push_back(number(after[size_t(i)]));
  return lines;
}

bool ShareAnyLine(const Ids& a, const Ids& b) {
  const std::unordered_set<LineId> in_a(a.begin(), a.end());
  return std::any_of(b.begin(), b.end(), [&](LineId id) { return in_a.count(id) > 0; });
}

void Emit(std::vector<DiffStep>& steps, LineChange change, qsizetype before, qsizetype after) {
  steps.push_back({change, change == LineChange::Added ? -1 : before,
                   change == LineChange::Removed ? -1 : after});
}

// Every line of a removed, every line of b added.
void AllReplaced(std::vector<DiffStep>& steps, qsizetype before_at, qsizetype n, qsizetype after_at,
                 qsizetype m) {
  for (qsizetype i = 0; i < n; ++i) Emit(steps, LineChange::Removed, before_at + i, -1);
  for (qsizetype j = 0; j < m; ++j) Emit(steps, LineChange::Added, -1, after_at + j);
}

// Myers' greedy search for the fewest removals and additions that turn a
// into b, keeping the furthest position of every diagonal after each count
// of changes so that the path can be walked back. Nothing when it would
// need more than kMostEdits changes or more than budget comparisons.
bool ShortestEdit(const Ids& a, const Ids& b, qsizetype budget, qsizetype before_at,
                  qsizetype after_at, std::vector<DiffStep>& steps) {
  const qsizetype n = qsizetype(a.size());
  const qsizetype m = qsizetype(b.size());
  const qsizetype most = std::min(n + m, kMostEdits);
  // Furthest x on diagonal k (x - y) after d changes: trace[d][k + d].
  std::vector<std::vector<std::int32_t>> trace;
  std::vector<std::int32_t> furthest(size_t(2 * most + 3), 0);
  const qsizetype offset = most + 1;
  qsizetype work = 0;
  qsizetype found = -1;
  for (qsizetype d = 0; d <= most && found < 0; ++d) {
    for (qsizetype k = -d; k <= d; k += 2) {
      qsizetype x = (k == -d || (k != d && furthest[size_t(offset + k - 1)] <
                                               furthest[size_t(offset + k + 1)]))
                        ? furthest[size_t(offset + k + 1)]       // down: b[y - 1] added
                        : furthest[size_t(offset + k - 1)] + 1;  // right: a[x - 1] removed
      qsizetype y = x - k;
      while (x < n && y < m && a[size_t(x)] == b[size_t(y)]) {
        ++x;
        ++y;
        ++work;
      }
      furthest[size_t(offset + k)] = std::int32_t(x);
      if (++work > budget) return false;
      if (x >= n && y >= m) found = d;
    }
    trace.emplace_back(furthest.begin() + (offset - d), furthest.begin() + (offset + d + 1));
  }
  if (found < 0) return false;

  // Walked back from the end: each change, with the kept lines after it.
  std::vector<DiffStep> reversed;
  qsizetype x = n, y = m;
  for (qsizetype d = found; d > 0; --d) {
    const std::vector<std::int32_t>& previous = trace[size_t(d - 1)];
    const auto at = [&](qsizetype k) { return qsizetype(previous[size_t(k + d - 1)]); };
    const qsizetype k = x - y;
    const bool down = k == -d || (k != d && at(k - 1) < at(k + 1));
    const qsizetype previous_k = down ? k + 1 : k - 1;
    const qsizetype previous_x = at(previous_k);
    const qsizetype previous_y = previous_x - previous_k;
    const qsizetype snake_x = down ? previous_x : previous_x + 1;
    while (x > snake_x) {
      --x;
      --y;
      Emit(reversed, LineChange::Kept, before_at + x, after_at + y);
    }
    if (down)
      Emit(reversed, LineChange::Added, -1, after_at + previous_y);
    else
      Emit(reversed, LineChange::Removed, before_at + previous_x, -1);
    x = previous_x;
    y = previous_y;
  }
  while (x > 0) {
    --x;
    --y;
    Emit(reversed, LineChange::Kept, before_at + x, after_at + y);
  }
  steps.insert(steps.end(), reversed.rbegin(), reversed.rend());
  return true;
}

// Within each run of changes, the removed lines first.
void RemovalsFirst(std::vector<DiffStep>& steps) {
  auto run = steps.begin();
  while (run != steps.end()) {
    if (run->change == LineChange::Kept) {
      ++run;
      continue;
    }
    const auto end = std::find_if(run, steps.end(),
                                  [](const DiffStep& s) { return s.change == LineChange::Kept; });
    std::stable_partition(run, end,
                          [](const DiffStep& s) { return s.change == LineChange::Removed; });
    run = end;
  }
}

}  // namespace

std::vector<QByteArrayView> LinesOf(QByteArrayView text) {
  std::vector<QByteArrayView> lines;
  qsizetype start = 0;
  while (start < text.size()) {
    const qsizetype feed = text.indexOf('\n', start);
    const qsizetype end = feed < 0 ? text.size() : feed + 1;
    lines.push_back(text.sliced(start, end - start));
    start = end;
  }
  return lines;
}

std::vector<DiffStep> DiffLines(const std::vector<QByteArrayView>& before,
                                const std::vector<QByteArrayView>& after, qsizetype work_budget) {
  const qsizetype n = qsizetype(before.size());
  const qsizetype m = qsizetype(after.size());
  qsizetype head = 0;
  while (head < n && head < m && before[size_t(head)] == after[size_t(head)]) ++head;
  qsizetype tail = 0;
  while (tail < n - head && tail < m - head &&
         before[size_t(n - 1 - tail)] == after[size_t(m - 1 - tail)])
    ++tail;

  std::vector<DiffStep> steps;
  steps.reserve(size_t(std::max(n, m)));
  for (qsizetype i = 0; i < head; ++i) Emit(steps, LineChange::Kept, i, i);
  const qsizetype middle_n = n - head - tail;
  const qsizetype middle_m = m - head - tail;
  if (middle_n > 0 && middle_m > 0) {
    const NumberedLines lines = Numbered(before, after, head, n - tail, m - tail);
    // Every line changed (as when each line gets a text added) needs no
    // search: all go and all come.
    if (!ShareAnyLine(lines.before, lines.after) ||
        !ShortestEdit(lines.before, lines.after, work_budget, head, head, steps))
      AllReplaced(steps, head, middle_n, head, middle_m);
  } else {
    AllReplaced(steps, head, middle_n, head, middle_m);
  }
  for (qsizetype i = 0; i < tail; ++i) Emit(steps, LineChange::Kept, n - tail + i, m - tail + i);
  RemovalsFirst(steps);
  return steps;
}

std::vector<DiffHunk> HunksOf(const std::vector<DiffStep>& steps, int context) {
  std::vector<DiffHunk> hunks;
  const qsizetype count = qsizetype(steps.size());
  const auto is_change = [&](qsizetype i) { return steps[size_t(i)].change != LineChange::Kept; };
  qsizetype i = 0;
  while (i < count) {
    if (!is_change(i)) {
      ++i;
      continue;
    }
    // From the first change, on while the next change is close enough that
    // the context after this one meets the context before it.
    const qsizetype first = std::max<qsizetype>(0, i - context);
    qsizetype last_change = i;
    for (qsizetype j = i + 1; j < count && j <= last_change + 2 * context + 1; ++j)
      if (is_change(j)) last_change = j;
    const qsizetype end = std::min(count, last_change + context + 1);

    DiffHunk hunk;
    hunk.steps.assign(steps.begin() + first, steps.begin() + end);
    // A side's start: its first line in the hunk, or where its lines would
    // go, after every line of that side in the steps before the hunk.
    qsizetype before_start = 0, after_start = 0;
    for (qsizetype j = first - 1; j >= 0; --j) {
      const DiffStep& s = steps[size_t(j)];
      if (before_start == 0 && s.before >= 0) before_start = s.before + 1;
      if (after_start == 0 && s.after >= 0) after_start = s.after + 1;
      if (before_start > 0 && after_start > 0) break;
    }
    hunk.beforeStart = before_start;
    hunk.afterStart = after_start;
    for (const DiffStep& s : hunk.steps) {
      if (s.before >= 0) ++hunk.beforeCount;
      if (s.after >= 0) ++hunk.afterCount;
    }
    hunks.push_back(std::move(hunk));
    i = end;
  }
  return hunks;
}

}  // namespace quillorn
