#pragma once

#include <QByteArray>
#include <QString>

#include "platform/preview_content.h"
#include "text_ops/operation_types.h"

namespace quillorn {

class FileSystem;

// One file's text before and after an operation, as bytes: before is the
// source as the run reads it (a missing source the empty text, a
// zero-length file "empty file", a UTF-16 source as the bytes it is written
// as when nothing changes), after exactly what the run would write.
struct FilePreview {
  QByteArray before;
  QByteArray after;
};

// Reads the source once and applies the operation to that reading in
// memory, by the run's own reading and rules; nothing is written. Failures
// of reading reach the caller, naming the source.
FilePreview PreviewFile(FileSystem& files, const Operation& operation, const QString& source);

// The most lines the preview box shows on each side; a longer text is cut
// there, with a note saying how many lines are left out.
constexpr qsizetype kPreviewLineLimit = 20000;

// The preview box's content for a file: its old and new text side by side,
// removed and added lines marked, line breaks and control characters
// visible.
PreviewContent PreviewContentOf(const QString& source, const FilePreview& preview,
                                qsizetype line_limit = kPreviewLineLimit);

}  // namespace quillorn
