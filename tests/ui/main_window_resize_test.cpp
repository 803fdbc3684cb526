// The window resized: the list takes the extra room and every other control
// keeps its place relative to the list's bottom and right edges; long paths
// keep their file names in sight; and the window opens wholly on the
// screen's available area, whatever room the scale factor leaves.

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QTest>
#include <map>

#include "file_list/file_list_model.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/anchored_geometry.h"
#include "ui/file_list_view.h"
#include "ui/path_elision.h"

namespace quillorn::testing {
namespace {

std::string Described(QSize size) {
  return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

class MainWindowResizeTest : public MainWindowTest {
 protected:
  void SetUp() override {
    createForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  QWidget* control(const char* name) const {
    return form->findChild<QWidget*>(QString::fromLatin1(name));
  }

  // Each control's place in window coordinates.
  QRect placeOf(const char* name) const {
    QWidget* widget = control(name);
    return QRect(widget->mapTo(form.get(), QPoint(0, 0)), widget->size());
  }
};

// The list's right and bottom edges are the references: a control keeps its
// distance from them, or from the window's left edge, as designed.
TEST_F(MainWindowResizeTest, TheListTakesTheRoomAndTheRestKeepsItsPlaceToTheListsEdges) {
  const char* const below_list[] = {"PushButton4", "PushButton1", "PushButton7", "PushButton3",
                                    "Frame1",      "Combo1",      "Frame2",      "Option1",
                                    "Option2",     "Frame3",      "Text1",       "PushButton5",
                                    "PushButton2", "ProgressBar1"};
  // Spanning controls and those at the right keep their right edge's
  // distance to the list's; the options, at the left, keep their size.
  const char* const to_the_right[] = {"PushButton1", "PushButton3", "Frame1", "Combo1",
                                      "Frame2",      "Frame3",      "Text1",  "PushButton5",
                                      "PushButton2", "ProgressBar1"};
  const auto relations = [&] {
    std::map<std::string, QPoint> distances;
    const QRect list = placeOf("ListView1");
    for (const char* name : below_list) distances[name].setY(placeOf(name).top() - list.bottom());
    for (const char* name : to_the_right)
      distances[name].setX(list.right() - placeOf(name).right());
    return distances;
  };
  const auto designed = relations();
  const QSize designed_list = control("ListView1")->size();
  const QSize designed_options = control("Option2")->size();

  for (const QSize size : {QSize(1000, 800), QSize(437, 401), QSize(536, 460)}) {
    form->resize(size);
    const QSize grown = size - QSize(536, 460);
    EXPECT_EQ(control("ListView1")->size(), designed_list + grown) << Described(size);
    EXPECT_EQ(relations(), designed) << Described(size);
    EXPECT_EQ(control("Option2")->size(), designed_options) << Described(size);
    // The two buttons of a row share it, left and right.
    EXPECT_EQ(placeOf("PushButton4").left(), placeOf("ListView1").left()) << Described(size);
    EXPECT_LT(placeOf("PushButton4").right(), placeOf("PushButton1").left()) << Described(size);
    EXPECT_LE(std::abs(control("PushButton4")->width() - control("PushButton1")->width()), 1);
  }
}

TEST_F(MainWindowResizeTest, MaximizedTheListShowsMoreRowsAndWiderPaths) {
  FileListView* list = form->fileListView();
  for (int i = 0; i < 50; ++i) form->fileList().append(QStringLiteral("/data/file%1.txt").arg(i));
  form->fileList().announcePendingRows();
  const auto visible_rows = [&] { return list->viewport()->height() / list->sizeHintForRow(0); };
  const int rows_before = visible_rows();
  const int column_before = list->header()->sectionSize(0);
  form->showMaximized();
  for (int i = 0; i < 200 && form->width() <= 536; ++i) QTest::qWait(10);
  ASSERT_GT(form->width(), 536);
  EXPECT_GT(visible_rows(), rows_before);
  EXPECT_EQ(list->header()->sectionSize(0) - column_before, form->width() - 536);
  form->showNormal();
}

// A path cut to its column keeps the whole file name and the start of the
// path; the row's tool tip is the whole path.
TEST_F(MainWindowResizeTest, ALongPathLosesTheMiddleOfItsFoldersAndItsToolTipIsWhole) {
  const QString path = QStringLiteral("/home/ann/") + QString(30, u'x') +
                       QStringLiteral("/projects/2024/quarterly/reports/summary-final.txt");
  form->fileList().append(path);
  form->fileList().announcePendingRows();
  FileListView* list = form->fileListView();
  const QModelIndex row = list->model()->index(0, 0);
  EXPECT_EQ(row.data(Qt::ToolTipRole).toString(), path);

  const QFontMetrics metrics(list->font());
  const int name_width = metrics.horizontalAdvance("…/summary-final.txt");
  for (int room : {280, 100, 0}) {
    const int width = name_width + room;
    const QString shown = ElidePath(path, metrics, width);
    EXPECT_LE(metrics.horizontalAdvance(shown), width) << width;
    EXPECT_TRUE(shown.endsWith("…/summary-final.txt")) << qPrintable(shown);
    if (room >= 100) EXPECT_TRUE(shown.startsWith("/home/")) << qPrintable(shown);
  }
  EXPECT_EQ(ElidePath(path, metrics, 5000), path);
  // A name wider than the room loses its own middle, keeping its extension.
  const QString name_only = ElidePath(path, metrics, name_width / 2);
  EXPECT_LE(metrics.horizontalAdvance(name_only), name_width / 2);
  EXPECT_TRUE(name_only.startsWith("sum")) << qPrintable(name_only);
  EXPECT_TRUE(name_only.endsWith("txt")) << qPrintable(name_only);
  EXPECT_FALSE(name_only.contains(u'/')) << qPrintable(name_only);
}

TEST(OpeningGeometryTest, TheWindowOpensWhollyOnTheAvailableArea) {
  const QSize designed(536, 460), minimum(400, 378);
  const QMargins frame(4, 30, 4, 4);
  const struct {
    const char* screen;
    QRect available;
    QSize client;  // expected
  } cases[] = {
      {"1920x1080 at scale 1", {0, 0, 1920, 1050}, {536, 460}},
      {"1440x900 at scale 2, a panel at the top", {0, 14, 720, 436}, {536, 402}},
      {"1366x768 at scale 2", {0, 0, 683, 384}, {536, 378}},  // no less than the minimum
      {"a second screen to the right", {1920, 0, 1280, 1024}, {536, 460}},
  };
  for (const auto& c : cases) {
    const QRect client = OpeningGeometry(designed, minimum, c.available, frame);
    EXPECT_EQ(client.size(), c.client) << c.screen;
    const QRect whole = client.marginsAdded(frame);
    EXPECT_GE(whole.top(), c.available.top()) << c.screen << ": the title bar is off-screen";
    EXPECT_GE(whole.left(), c.available.left()) << c.screen;
    if (c.client.height() + 34 <= c.available.height())
      EXPECT_TRUE(c.available.contains(whole)) << c.screen;
    if (c.client == designed)
      EXPECT_LE((whole.center() - c.available.center()).manhattanLength(), 1) << c.screen;
  }
}

}  // namespace
}  // namespace quillorn::testing
