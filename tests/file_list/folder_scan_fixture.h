#pragma once

#include <gtest/gtest.h>

#include <QHash>

#include "file_list/file_list_model.h"
#include "file_list/folder_scan.h"
#include "file_list/folder_tree.h"
#include "platform/error_report.h"
#include "support/test_platform.h"

namespace quillorn::testing {

// The real file system whose question of a path's kind can also be made to
// fail for chosen paths. The listing reports no type for those files, as
// some file systems do, so that the scan asks for their kind.
class ScanFileSystem : public ScriptedFileSystem {
 public:
  QHash<QString, FailureKind> kindFailures;

  PathKind pathKind(const QString& path) override {
    const auto it = kindFailures.constFind(path);
    if (it != kindFailures.constEnd()) throw Failure(*it);
    return ScriptedFileSystem::pathKind(path);
  }

  QList<ListedFile> regularFilesMatching(const QString& folder, const QString& pattern) override {
    QList<ListedFile> listed = ScriptedFileSystem::regularFilesMatching(folder, pattern);
    for (ListedFile& file : listed)
      if (kindFailures.contains(folder + file.name)) file.kind.reset();
    return listed;
  }
};

// A real tree to scan, the doubles the scan works with and the list it fills.
class FolderScanTest : public ::testing::Test {
 protected:
  FolderTree tree;
  ScanFileSystem files;
  TestPlatform platform;
  FileListModel list;
  ErrorBox errors{platform.dialogs};
  FolderScanContext scan{files, platform.pump, errors, list};

  // The rows, relative to the tree's root.
  QStringList rows() const {
    QStringList texts;
    for (int i = 1; i <= list.count(); ++i) texts << list.textAt(i);
    return tree.relative(texts);
  }

  // Lists the tree below relative (the root when empty) into the list.
  void addTree(const QString& relative = {}, const QString& pattern = "*.*") {
    const QString folder = relative.isEmpty() ? tree.root() : tree.path(relative);
    ASSERT_EQ(AddFolderTree(scan, folder, pattern), ScanEnd::Finished);
  }
};

}  // namespace quillorn::testing
