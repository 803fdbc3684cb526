/*
 * Stores the paths in rows_ but lets views see only the first announced_ of them. append stores a
 * path at once and queues one call of announcePendingRows; removals first announce pending rows so
 * views and rows_ agree, and leave announced_ equal to count. Replacing a row's text signals views
 * only for rows they already know.
 */
#include "file_list/file_list_model.h"

#include <QMetaObject>
#include <utility>

#include "platform/failure.h"

namespace quillorn {

FileListModel::FileListModel(QObject* parent) : QAbstractListModel(parent) {}

void FileListModel::checkIndex(int index) const {
  // Rows are numbered from 1 here, so 0 and count + 1 are both out of range.
  if (index < 1 || index > count()) throw Failure(FailureKind::SubscriptOutOfRange);
}

const QString& FileListModel::textAt(int index) const {
  checkIndex(index);
  return rows_[size_t(index - 1)];
}

void FileListModel::setTextAt(int index, const QString& text) {
  checkIndex(index);
  rows_[size_t(index - 1)] = text;
  if (index <= announced_) {
    const QModelIndex changed = createIndex(index - 1, 0);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
  }
}

void FileListModel::append(const QString& text) {
  rows_.push_back(text);
  // The flag keeps a burst of appends to one queued call: appending 1000 rows before the event
  // loop runs queues one announcement of rows 0 to 999.
  if (!announcementQueued_) {
    announcementQueued_ = true;
    QMetaObject::invokeMethod(this, &FileListModel::announcePendingRows, Qt::QueuedConnection);
  }
}

void FileListModel::announcePendingRows() {
  announcementQueued_ = false;
  // A removal or clear in between may already have announced everything, leaving nothing to do.
  if (announced_ >= count()) return;
  beginInsertRows(QModelIndex(), announced_, count() - 1);
  announced_ = count();
  endInsertRows();
}

void FileListModel::removeAt(int index) {
  checkIndex(index);
  announcePendingRows();
  beginRemoveRows(QModelIndex(), index - 1, index - 1);
  rows_.erase(rows_.begin() + (index - 1));
  announced_ = count();
  endRemoveRows();
}

void FileListModel::removeRows(const std::vector<int>& ascending) {
  for (int index : ascending) checkIndex(index);
  announcePendingRows();
  // Each run of neighbouring rows is removed at once, from the bottom up,
  // so the rows above keep their numbers. Past a few runs one pass over the
  // list costs less than a pass per run; the views then start anew.
  std::vector<std::pair<int, int>> runs;  // first and last row of each run
  for (int index : ascending) {
    // Rows 2, 3, 4 and 9 give the runs 2 to 4 and 9 to 9; row 9 is removed first, so rows 2 to 4
    // keep their numbers.
    if (!runs.empty() && runs.back().second + 1 == index)
      runs.back().second = index;
    else
      runs.emplace_back(index, index);
  }
  constexpr size_t kRunsRemovedOneByOne = 64;
  if (runs.size() <= kRunsRemovedOneByOne) {
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
      beginRemoveRows(QModelIndex(), run->first - 1, run->second - 1);
      // Run bounds are numbered from 1 and inclusive, so the run 2 to 4 erases elements 1 up to
      // but not including 4.
      rows_.erase(rows_.begin() + (run->first - 1), rows_.begin() + run->second);
      announced_ = count();
      endRemoveRows();
    }
    return;
  }
  beginResetModel();
  std::vector<QString> kept;
  kept.reserve(rows_.size() - ascending.size());
  size_t next = 0;
  // Both sequences ascend, so one cursor into ascending suffices; i + 1 is the row's number
  // counted from 1.
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (next < ascending.size() && size_t(ascending[next]) == i + 1)
      ++next;
    else
      kept.push_back(std::move(rows_[i]));
  }
  rows_ = std::move(kept);
  announced_ = count();
  endResetModel();
}

void FileListModel::clear() {
  beginResetModel();
  rows_.clear();
  announced_ = 0;
  endResetModel();
}

bool FileListModel::contains(const QString& text) const {
  for (const QString& row : rows_)
    if (row == text) return true;
  return false;
}

int FileListModel::rowCount(const QModelIndex& parent) const {
  // Rows still awaiting announcement are hidden from views, as data hides them too.
  return parent.isValid() ? 0 : announced_;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
  // The view may shorten a long path; its tool tip shows it whole.
  const bool text = role == Qt::DisplayRole || role == Qt::ToolTipRole;
  if (!index.isValid() || index.row() >= announced_ || !text) return {};
  return rows_[size_t(index.row())];
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
    return heading_;
  return {};
}

}  // namespace quillorn

namespace quillorn {

void FileListModel::setHeading(const QString& heading) {
  heading_ = heading;
  emit headerDataChanged(Qt::Horizontal, 0, 0);
}

}  // namespace quillorn
