#include "text_ops/text_file.h"

#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/path_tests.h"

namespace quillorn {

QByteArray SourceText::written() const { return utf16Mode ? BytesOfTokens(utf16Text) : rawBytes; }

bool StartsInUtf16Mode(QByteArrayView bytes) {
  if (bytes.isEmpty()) return false;
  const auto first = static_cast<unsigned char>(bytes.front());
  return first == 0xFF || first == 0xFE;
}

SourceText ReadSourceText(FileSystem& files, const QString& path) {
  SourceText source;
  QByteArray bytes;
  // The file is opened first and only a failure asks whether the path exists
  // at all: a missing source reads as the empty text, any other failure
  // reaches the caller. A source that cannot be reached (a folder on the way
  // that may not be entered, a link loop) is no missing one: reading it as
  // empty would replace its old output with the operation applied to
  // nothing; nor is a link not followed, whether or not its target exists.
  try {
    bytes = files.readWholeFile(path);
  } catch (const Failure& failure) {
    if (failure.kind() != FailureKind::LinkNotFollowed && !PathExistsOrFail(files, path)) {
      source.missing = true;
      return source;
    }
    throw;
  }
  if (bytes.isEmpty()) {
    source.rawBytes = kEmptyFileText.toLatin1();
    return source;
  }
  if (StartsInUtf16Mode(bytes)) {
    source.utf16Mode = true;
    source.utf16Text = DecodeUtf16Tokens(bytes, bytes.startsWith("\xFE\xFF"));
  } else {
    source.rawBytes = std::move(bytes);
  }
  return source;
}

}  // namespace quillorn
