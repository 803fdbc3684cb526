#include "batch/file_preview.h"

#include <algorithm>

#include "batch/capturing_file_system.h"
#include "batch/output_name.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/path_tests.h"
#include "text_ops/line_diff.h"
#include "text_ops/operations.h"
#include "text_ops/text_file.h"
#include "text_ops/visible_text.h"

namespace quillorn {
namespace {

// The source open for reading, or nothing when it does not exist (it then
// reads as the empty text). Any other failure reaches the caller, a link not
// followed too, as the run's reading has it.
std::unique_ptr<SourceStream> OpenedSource(FileSystem& files, const QString& path) {
  return NamingPath(path, PathRole::Source, [&]() -> std::unique_ptr<SourceStream> {
    try {
      return files.openSource(path);
    } catch (const Failure& failure) {
      if (failure.kind() != FailureKind::LinkNotFollowed && !PathExistsOrFail(files, path))
        return nullptr;
      throw;
    }
  });
}

PreviewLine LineOf(PreviewLineKind kind, QByteArrayView line) {
  return {kind, VisibleLine(line, MarkStyle::Window)};
}

PreviewLine Filler() { return {PreviewLineKind::Filler, {}}; }

PreviewLine Note(const QString& text) { return {PreviewLineKind::Note, {{text, false}}}; }

// A side without any line says so on its first row, which is a blank
// beside the other side's first line.
void MarkEmpty(std::vector<PreviewLine>& side, std::vector<PreviewLine>& other, bool empty) {
  if (!empty) return;
  const PreviewLine note = Note(QStringLiteral("(no text)"));
  if (side.empty()) {
    side.push_back(note);
    if (other.empty()) other.push_back(Filler());
  } else {
    side.front() = note;
  }
}

}  // namespace

FilePreview PreviewFile(FileSystem& files, const Operation& operation, const QString& source) {
  // Both readings come from the one file opened here, so that the two
  // sides cannot differ by a change made to the file in between.
  CapturingFileSystem memory(files, source, OpenedSource(files, source));
  FilePreview preview;
  preview.before = NamingPath(source, PathRole::Source,
                              [&] { return ReadSourceText(memory, source).written(); });
  // What is written stays in memory, so the output's path plays no part.
  ApplyOperation(memory, operation, source, QString());
  preview.after = memory.captured().value_or(QByteArray());
  return preview;
}

PreviewContent PreviewContentOf(const QString& source, const FilePreview& preview,
                                qsizetype line_limit) {
  PreviewContent content;
  content.title = QStringLiteral("Preview Result: ") + FileNameOf(source);
  content.beforeHeading = QStringLiteral("Before: ") + source;
  content.afterHeading = QStringLiteral("After (nothing is written)");
  const std::vector<QByteArrayView> before = LinesOf(preview.before);
  const std::vector<QByteArrayView> after = LinesOf(preview.after);
  const std::vector<DiffStep> steps = DiffLines(before, after);

  // A run of changes: its removed lines beside its added ones, the shorter
  // side filled up with blanks.
  qsizetype removed = 0, added = 0;
  const auto close_run = [&] {
    for (; removed < added; ++removed) content.before.push_back(Filler());
    for (; added < removed; ++added) content.after.push_back(Filler());
    removed = added = 0;
  };
  for (const DiffStep& step : steps) {
    if (qsizetype(std::max(content.before.size(), content.after.size())) >= line_limit) break;
    switch (step.change) {
      case LineChange::Kept:
        close_run();
        content.before.push_back(LineOf(PreviewLineKind::Kept, before[size_t(step.before)]));
        content.after.push_back(LineOf(PreviewLineKind::Kept, after[size_t(step.after)]));
        break;
      case LineChange::Removed:
        content.before.push_back(LineOf(PreviewLineKind::Removed, before[size_t(step.before)]));
        ++removed;
        break;
      case LineChange::Added:
        content.after.push_back(LineOf(PreviewLineKind::Added, after[size_t(step.after)]));
        ++added;
        break;
    }
  }
  close_run();
  const auto note_rest = [&](std::vector<PreviewLine>& side, qsizetype shown_of_file,
                             qsizetype lines) {
    if (shown_of_file < lines)
      side.push_back(Note(QStringLiteral("… %1 more lines not shown").arg(lines - shown_of_file)));
  };
  const auto shown = [](const std::vector<PreviewLine>& side) {
    qsizetype count = 0;
    for (const PreviewLine& line : side)
      if (line.kind != PreviewLineKind::Filler) ++count;
    return count;
  };
  const qsizetype before_shown = shown(content.before);
  const qsizetype after_shown = shown(content.after);
  if (before_shown < qsizetype(before.size()) || after_shown < qsizetype(after.size())) {
    note_rest(content.before, before_shown, qsizetype(before.size()));
    note_rest(content.after, after_shown, qsizetype(after.size()));
    if (content.before.size() < content.after.size()) content.before.push_back(Filler());
    if (content.after.size() < content.before.size()) content.after.push_back(Filler());
  }
  MarkEmpty(content.before, content.after, before.empty());
  MarkEmpty(content.after, content.before, after.empty());
  return content;
}

}  // namespace quillorn
