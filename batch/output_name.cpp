/*
 * Derives output names and paths from source names: the last extension gives way to .txt, a name
 * without one gets .txt appended, and a path joins the place's folder, any folders below and the
 * name.
 */
#include "batch/output_name.h"

#include "batch/run_front_end.h"
#include "platform/failure.h"
#include "platform/paths.h"

namespace quillorn {

namespace {
const QString kOutputExtension = QStringLiteral(".txt");
}

// With no separator lastIndexOf gives -1, so mid starts at 0 and the whole path comes back.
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

QString OutputPathIn(const OutputPlace& place, const QString& output_name) {
  QString path = place.folder;
  // An empty below adds no separator, so the result is folder, separator, name, with no doubled
  // separator.
  if (!place.below.isEmpty()) path += kPathSeparator + place.below;
  return path + kPathSeparator + output_name;
}

QString OutputNameIn(const OutputPlace& place, const QString& file_name) {
  if (place.keepsName) return file_name;
  return file_name.contains(u'.') ? OutputNameFor(file_name) : OutputNameWithoutExtension(file_name);
}

}  // namespace quillorn
