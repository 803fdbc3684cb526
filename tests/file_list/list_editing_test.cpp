// Moving and removing several rows at once, as the keyboard does it.

#include <gtest/gtest.h>


#include "file_list/file_list_model.h"
#include "file_list/list_editing.h"

namespace quillorn {
namespace {

FileListModel* Filled(FileListModel& list, const QString& letters) {
  for (const QChar letter : letters) list.append(QString(letter));
  list.announcePendingRows();
  return &list;
}

QString Letters(const FileListModel& list) {
  QString letters;
  for (int i = 1; i <= list.count(); ++i) letters += list.textAt(i);
  return letters;
}

struct MoveCase {
  const char* rows;
  std::vector<int> selected;
  MoveDirection direction;
  const char* after;
  std::vector<int> selectedAfter;
};

TEST(ListEditingTest, SelectedRowsMoveTogetherAndStopAtTheEnds) {
  using enum MoveDirection;
  const MoveCase cases[] = {
      {"ABCDE", {3}, Up, "ACBDE", {2}},
      {"ABCDE", {3}, Down, "ABDCE", {4}},
      {"ABCDE", {2, 4}, Up, "BADCE", {1, 3}},        // apart, each passes its neighbour
      {"ABCDE", {2, 3}, Down, "ADBCE", {3, 4}},      // a block moves as one
      {"ABCDE", {1}, Up, "ABCDE", {1}},              // already first
      {"ABCDE", {5}, Down, "ABCDE", {5}},            // already last
      {"ABCDE", {1, 2, 4}, Up, "ABDCE", {1, 2, 3}},  // the block at the top stays, 4 closes up
      {"ABCDE", {2, 4, 5}, Down, "ACBDE", {3, 4, 5}},
      {"ABCDE", {4, 2, 2, 9, 0}, Up, "BADCE", {1, 3}},  // any order, repeats and strays
      {"ABCDE", {}, Down, "ABCDE", {}},
  };
  for (const MoveCase& c : cases) {
    FileListModel list;
    Filled(list, QString::fromLatin1(c.rows));
    const std::vector<int> moved = MoveRows(list, c.selected, c.direction, /*busy=*/false);
    EXPECT_EQ(Letters(list), QString::fromLatin1(c.after)) << c.after;
    EXPECT_EQ(moved, c.selectedAfter) << c.after;
  }
}

TEST(ListEditingTest, NothingMovesOrGoesWhileBusy) {
  FileListModel list;
  Filled(list, "ABC");
  EXPECT_EQ(MoveRows(list, {2}, MoveDirection::Up, /*busy=*/true), std::vector<int>({2}));
  RemoveRows(list, {1, 2}, /*busy=*/true);
  EXPECT_EQ(Letters(list), "ABC");
}

TEST(ListEditingTest, RemovingRowsTakesEverySelectedRowAndNoOther) {
  const struct {
    const char* rows;
    std::vector<int> removed;
    const char* after;
  } cases[] = {
      {"ABCDE", {2, 4}, "ACE"},
      {"ABCDE", {5, 1, 3}, "BD"},
      {"ABCDE", {1, 2, 3, 4, 5}, ""},
      {"ABCDE", {2, 2, 7, -1}, "ACDE"},
      {"AAAA", {1, 3}, "AA"},
  };
  for (const auto& c : cases) {
    FileListModel list;
    Filled(list, QString::fromLatin1(c.rows));
    RemoveRows(list, c.removed, /*busy=*/false);
    EXPECT_EQ(Letters(list), QString::fromLatin1(c.after)) << c.after;
  }
}

// Many scattered rows go in one pass, and views hear of a change they can
// follow either way: the count they are told matches the rows left.
TEST(ListEditingTest, ManyScatteredRowsAreRemovedInOnePass) {
  FileListModel list;
  QString letters;
  for (int i = 0; i < 400; ++i) letters += QChar(u'a' + i % 2);
  Filled(list, letters);
  std::vector<int> every_second;
  for (int row = 2; row <= 400; row += 2) every_second.push_back(row);
  int resets = 0;
  QObject::connect(&list, &FileListModel::modelReset, [&] { ++resets; });
  RemoveRows(list, every_second, /*busy=*/false);
  EXPECT_EQ(Letters(list), QString(200, u'a'));
  EXPECT_EQ(list.rowCount(), 200);
  EXPECT_EQ(resets, 1);
}

}  // namespace
}  // namespace quillorn
