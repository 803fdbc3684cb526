#pragma once

#include <QAbstractListModel>
#include <QString>
#include <vector>

namespace quillorn {

// The file list: one row per listed file, its text the file's full path.
// Rows are numbered from 1 in this interface, as the list's users count them;
// duplicates are allowed and nothing sorts the rows.
//
// Appending is cheap even for hundreds of thousands of rows: appended rows are
// counted at once but announced to views in one batch when the event loop
// next runs (or before any other change), so a view never relays out per row.
class FileListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit FileListModel(QObject* parent = nullptr);

  int count() const { return int(rows_.size()); }
  // Throws Failure SubscriptOutOfRange when index is not 1..count.
  const QString& textAt(int index) const;
  void setTextAt(int index, const QString& text);
  void append(const QString& text);
  void removeAt(int index);
  // Removes the rows given (each from 1 to count, ascending, no repeats).
  void removeRows(const std::vector<int>& ascending);
  void clear();
  bool contains(const QString& text) const;

  // QAbstractListModel
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The heading of the list's one column; empty until start-up adds it.
  void setHeading(const QString& heading);

  // Announces rows appended since the last announcement.
  void announcePendingRows();

 private:
  void checkIndex(int index) const;

  std::vector<QString> rows_;
  QString heading_;
  int announced_ = 0;
  bool announcementQueued_ = false;
};

inline const QString kFileListHeading = QStringLiteral("Text File(s)");

}  // namespace quillorn
