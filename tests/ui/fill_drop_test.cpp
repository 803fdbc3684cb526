// Files and folders dropped on the file list, as a file manager sends them.

#include <QCoreApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

#include "tests/ui/fill_fixture.h"
#include "ui/file_list_view.h"

namespace quillorn::testing {
namespace {

// The caller owns the new data. drop() takes it into a unique_ptr, while dragOver callers wrap it
// themselves.
QMimeData* FileUrls(const QStringList& paths) {
  auto* data = new QMimeData;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data->setUrls(urls);
  return data;
}

class DropTest : public FillTest {
 protected:
  // The point is in viewport coordinates, because every event goes to the viewport.
  QPointF middle() const { return form->fileListView()->viewport()->rect().center(); }

  // True when the list takes the data as it is dragged in and over it.
  bool dragOver(const QMimeData& data) {
    // The drag enters, moves once and leaves, so each call starts with no drag in progress. Data
    // counts as taken only if both the enter and the move were accepted.
    const bool entered = enter(data);
    QDragMoveEvent move(middle().toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
    send(move);
    leave();
    return entered && move.isAccepted();
  }

  void drop(QMimeData* data) {
    // The events only point at the data, so it is deleted here once the drop has been delivered.
    std::unique_ptr<QMimeData> owned(data);
    // A failed ASSERT returns only from this helper, and the test then goes on without a drop.
    ASSERT_TRUE(enter(*owned));
    // The drop event takes a QPointF, while the enter and move events above take a QPoint.
    QDropEvent event(middle(), Qt::CopyAction, owned.get(), Qt::LeftButton, Qt::NoModifier);
    send(event);
  }

 private:
  // Qt delivers moves and the drop only to the widget that took the drag
  // as it entered.
  bool enter(const QMimeData& data) {
    QDragEnterEvent event(middle().toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    send(event);
    return event.isAccepted();
  }
  void leave() {
    QDragLeaveEvent event;
    send(event);
  }
  // sendEvent delivers the event at once, so the list has handled it by the time the helper
  // returns.
  void send(QEvent& event) { QCoreApplication::sendEvent(form->fileListView()->viewport(), &event); }

 protected:
  void drop(const QStringList& paths) { drop(FileUrls(paths)); }
};

TEST_F(DropTest, OnlyDataWithLocalFilesIsTakenOnDragOver) {
  QMimeData text;
  text.setText(tree.root());
  QMimeData web;
  web.setUrls({QUrl("https://example.org/a.txt")});
  QMimeData mixed;
  mixed.setUrls({QUrl("https://example.org/a.txt"), QUrl::fromLocalFile(tree.root())});
  std::unique_ptr<QMimeData> files(FileUrls({tree.file("a.txt")}));
  // Plain text and a web URL are refused. Data that mixes a web URL with one local file is still
  // taken.
  EXPECT_FALSE(dragOver(text));
  EXPECT_FALSE(dragOver(web));
  EXPECT_TRUE(dragOver(mixed));
  EXPECT_TRUE(dragOver(*files));
}

TEST_F(DropTest, ADroppedFolderListsEveryFileOfItsTree) {
  tree.file("in/a.txt");
  tree.file("in/README");
  tree.file("in/sub/b.doc");
  tree.file("in/~lock.txt");
  drop({tree.path("in")});
  // Inside a dropped folder, every file of the tree is listed whatever its extension, like README,
  // except names starting with "~". The order is the order the scan finds them in.
  EXPECT_EQ(rows(), QStringList({"in/a.txt", "in/README", "in/sub/b.doc"}));
  EXPECT_TRUE(test.dialogs.shown.empty());
}

TEST_F(DropTest, DroppedFoldersAreListedOnceEachInTheirOrder) {
  tree.file("b/x.txt");
  tree.file("a/y.txt");
  drop({tree.path("b"), tree.path("a")});
  // Folders are scanned in the order they were dropped, not by name.
  EXPECT_EQ(rows(), QStringList({"b/x.txt", "a/y.txt"}));
}

TEST_F(DropTest, DroppedFilesAreListedAsDeliveredEvenWhenListedOrGone) {
  const QString tilde = tree.file("~draft.txt");
  const QString listed = tree.file("listed.txt");
  listRows({listed});
  drop({tilde, listed, tree.path("vanished.txt")});
  // Dropped files are listed without any checks. A "~" name, a path already listed and a path that
  // does not exist all get a row.
  EXPECT_EQ(rows(), QStringList({"listed.txt", "~draft.txt", "listed.txt", "vanished.txt"}));
}

TEST_F(DropTest, URLsThatAreNotLocalFilesAreSkipped) {
  const QString file = tree.file("a.txt");
  auto* data = new QMimeData;
  // The web URL is skipped and the local file after it is still listed.
  data->setUrls({QUrl("https://example.org/b.txt"), QUrl::fromLocalFile(file)});
  drop(data);
  EXPECT_EQ(rows(), QStringList({"a.txt"}));
}

TEST_F(DropTest, AFolderDeliveredWithAFinalSeparatorGivesCleanPaths) {
  tree.file("in/sub/a.txt");
  auto* data = new QMimeData;
  // The final "/" must not appear in the listed paths.
  data->setUrls({QUrl::fromLocalFile(tree.path("in") + "/")});
  drop(data);
  EXPECT_EQ(rows(), QStringList({"in/sub/a.txt"}));
}

TEST_F(DropTest, AFailureInsideADroppedFolderSkipsThatPathOnly) {
  tree.file("bad/a.txt");
  tree.file("bad/b.txt");
  tree.file("good/c.txt");
  const QString loose = tree.file("loose.txt");
  // The failure on bad/a.txt loses every row of the dropped folder "bad", b.txt included. The
  // folder and file dropped after it are still listed, and no dialog shows.
  files.kindFailures.insert(tree.path("bad/a.txt"), FailureKind::PermissionDenied);
  drop({tree.path("bad"), tree.path("good"), loose});
  EXPECT_EQ(rows(), QStringList({"good/c.txt", "loose.txt"}));
  EXPECT_TRUE(test.dialogs.shown.empty());
}

TEST_F(DropTest, ADropShowsNoBusyPointerSoTheListCanBeCleared) {
  tree.file("in/a/x.txt");
  tree.file("in/b/y.txt");
  listRows({"listed before"});
  std::vector<WindowPointer> pointers;
  // On the first pump the list is cleared while the scan runs. That removes "listed before" and
  // keeps only the dropped folder's rows.
  test.pump.onPump = [&](int call) {
    pointers.push_back(form->windowPointer());
    if (call == 1) form->onClearListClicked();
  };
  drop({tree.path("in")});
  ASSERT_FALSE(pointers.empty());
  // No pump may see the busy pointer, because the busy pointer would block clearing.
  EXPECT_EQ(std::count(pointers.begin(), pointers.end(), WindowPointer::Busy), 0);
  EXPECT_EQ(rows(), QStringList({"in/a/x.txt", "in/b/y.txt"}));
}

TEST_F(DropTest, ClosingTheWindowDuringADroppedFolderEndsTheDrop) {
  tree.file("a/x.txt");
  const QString loose = tree.file("loose.txt");
  // The window closes on the first pump, so the scan stops there and not even loose.txt, dropped
  // after the folder, is listed.
  test.pump.onPump = [&](int) { form->close(); };
  drop({tree.path("a"), loose});
  EXPECT_EQ(test.pump.calls, 1);
  EXPECT_EQ(form->fileList().count(), 0);
}

}  // namespace
}  // namespace quillorn::testing
