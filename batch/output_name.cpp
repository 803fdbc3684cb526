#include "batch/output_name.h"

#include "platform/failure.h"
#include "platform/paths.h"

namespace quillorn {

namespace {
const QString kOutputExtension = QStringLiteral(".txt");
}

QString FileNameOf(const QString& path) {
  return path.mid(path.lastIndexOf(kPathSeparator) + 1);
}

QString OutputNameFor(const QString& file_name) {
  const qsizetype last_dot = file_name.lastIndexOf(u'.');
  if (last_dot < 0) throw Failure(FailureKind::NoExtension);
  return file_name.left(last_dot) + kOutputExtension;
}

QString OutputNameWithoutExtension(const QString& file_name) {
  return file_name + kOutputExtension;
}

}  // namespace quillorn
