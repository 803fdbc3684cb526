/*
 * Tells a binary file by a NUL byte in its first kBinarySniffSize bytes, unless that beginning
 * starts as UTF-16 text.
 */
#include "cli/binary_files.h"

#include <QByteArray>
#include <memory>

#include "platform/failure.h"
#include "platform/file_system.h"
#include "text_ops/text_file.h"

namespace quillorn {

bool LooksBinary(QByteArrayView beginning) {
  const QByteArrayView sniffed = beginning.first(std::min(beginning.size(), kBinarySniffSize));
  return sniffed.contains('\0') && !StartsInUtf16Mode(sniffed);
}

bool FileLooksBinary(FileSystem& files, const QString& path) {
  try {
    const std::unique_ptr<SourceStream> source = files.openSource(path);
    QByteArray beginning(kBinarySniffSize, Qt::Uninitialized);
    qsizetype filled = 0;
    // A read may return fewer bytes than asked, so reading goes on until the buffer is full, the
    // file ends (0) or a read fails (negative).
    while (filled < beginning.size()) {
      const qint64 read = source->read(beginning.data() + filled, beginning.size() - filled);
      if (read <= 0) break;
      filled += qsizetype(read);
    }
    beginning.truncate(filled);
    return LooksBinary(beginning);
  } catch (const Failure&) {
    return false;
  }
}

}  // namespace quillorn
