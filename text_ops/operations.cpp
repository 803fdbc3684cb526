#include "text_ops/operations.h"

#include "platform/code_page.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "text_ops/text_file.h"
#include "text_ops/transformations.h"

namespace quillorn {
namespace {

template <class Str>
Str Transform(OperationId id, const Str& text, const Str& x, const Str& y, const Str& search,
              const Str& replacement) {
  switch (id) {
    case OperationId::AddToLineStarts: return AddToLineStarts(text, x);
    case OperationId::AddToLineEnds: return AddToLineEnds(text, x);
    case OperationId::InsertBeforeEach: return ReplaceAll(text, y, x + y);
    case OperationId::InsertAfterEach: return ReplaceAll(text, y, y + x);
    case OperationId::PrependText: return Concatenated(x, text);
    case OperationId::PrependLineBreak: return Concatenated(FirstLineBreakOf(text), text);
    case OperationId::FindAndReplace: return ReplaceAll(text, search, replacement);
  }
  return text;
}

struct FileJob {
  QString source;
  QString output;
  OperationParameters parameters;
};

int ArgumentCountOf(OperationId id) {
  switch (id) {
    case OperationId::PrependLineBreak: return 2;
    case OperationId::InsertBeforeEach:
    case OperationId::InsertAfterEach:
    case OperationId::FindAndReplace: return 4;
    default: return 3;
  }
}

FileJob JobFrom(OperationId id, const QStringList& arguments) {
  if (arguments.size() != ArgumentCountOf(id)) throw Failure(FailureKind::InvalidArgument);
  FileJob job{arguments.front(), arguments.back(), {}};
  switch (id) {
    case OperationId::InsertBeforeEach:
    case OperationId::InsertAfterEach:
      job.parameters.x = arguments[1];
      job.parameters.y = arguments[2];
      break;
    case OperationId::FindAndReplace:
      job.parameters.search = arguments[1];
      job.parameters.replacement = arguments[2];
      break;
    case OperationId::PrependLineBreak: break;
    default: job.parameters.x = arguments[1];
  }
  return job;
}

bool AllCleanUtf8(const OperationParameters& p) {
  return EncodesAsCleanUtf8(p.x) && EncodesAsCleanUtf8(p.y) && EncodesAsCleanUtf8(p.search) &&
         EncodesAsCleanUtf8(p.replacement);
}

// The rule applied to a file's raw UTF-8 bytes, which gives exactly the bytes
// that decoding, transforming and encoding would give, without holding the
// text as UTF-16.
QByteArray TransformBytes(OperationId id, const QByteArray& bytes, const OperationParameters& p) {
  return Transform<QByteArray>(id, bytes, EncodeAnsi(p.x), EncodeAnsi(p.y), EncodeAnsi(p.search),
                               EncodeAnsi(p.replacement));
}

}  // namespace

QString TransformText(OperationId id, const QString& text, const OperationParameters& p) {
  return Transform<QString>(id, text, p.x, p.y, p.search, p.replacement);
}

void ApplyOperation(FileSystem& files, OperationId id, const QStringList& arguments) {
  const FileJob job = JobFrom(id, arguments);
  SourceText source = ReadSourceText(files, job.source);
  if (!source.utf16Mode && AllCleanUtf8(job.parameters)) {
    const QByteArray result = TransformBytes(id, source.ansiBytes, job.parameters);
    source.ansiBytes.clear();
    files.writeWholeFile(job.output, result);
    return;
  }
  const QString text = source.decoded();
  source = SourceText();
  WriteWholeText(files, job.output, TransformText(id, text, job.parameters));
}

}  // namespace quillorn
