#pragma once

// The main window on the test doubles, with a real folder tree to fill its
// list from and a file system whose question of a path's kind can be made
// to fail.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <memory>

#include "file_list/file_list_model.h"
#include "file_list/folder_scan_fixture.h"
#include "file_list/folder_tree.h"
#include "platform/platform.h"
#include "tests/support/test_platform.h"
#include "ui/main_window.h"

namespace quillorn::testing {

class FillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<MainWindow>(platform);
    form->show();
    // What the start-up showed and stored is not what the tests look at.
    test.dialogs.shown.clear();
    test.settings.writtenKeys.clear();
  }

  // Every row, with paths inside the tree shown relative to its root.
  QStringList rows() const {
    QStringList texts;
    for (int i = 1; i <= form->fileList().count(); ++i) texts << form->fileList().textAt(i);
    return tree.relative(texts);
  }

  // Appends rows and lets the view take them, so that they can be selected.
  void listRows(const QStringList& texts) {
    for (const QString& text : texts) form->fileList().append(text);
    QCoreApplication::processEvents();
  }

  FolderTree tree;
  ScanFileSystem files;
  TestPlatform test;
  Platform platform{files,       test.dialogs, test.pump,   test.settings,
                    test.desktop, test.clock,  test.random, test.platform.programFolder};
  std::unique_ptr<MainWindow> form;
};

}  // namespace quillorn::testing
