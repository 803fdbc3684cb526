#pragma once

#include <QTreeView>

namespace quillorn {

// The file list's view: one column in report view with a visible header that
// the user can drag wider than the list.
class FileListView : public QTreeView {
  Q_OBJECT

 public:
  explicit FileListView(QWidget* parent = nullptr);
};

}  // namespace quillorn
