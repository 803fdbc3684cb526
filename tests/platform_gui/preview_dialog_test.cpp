// The preview box as Qt shows it: the two sides as given, changes tinted,
// marks set apart, read-only, and Escape closes it.

#include "platform_gui/preview_dialog.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "platform_gui/qt_dialogs.h"
#include "tests/support/modal_driver.h"

namespace quillorn::testing {
namespace {

using Kind = PreviewLineKind;

PreviewContent Content() {
  PreviewContent content;
  content.title = "Preview Result: a.log";
  content.beforeHeading = "Before: /in/a.log";
  content.afterHeading = "After";
  content.before = {{Kind::Kept, {{"keep", false}, {QStringLiteral(u"\u21B5"), true}}},
                    {Kind::Removed, {{"old", false}}},
                    {Kind::Filler, {}}};
  content.after = {{Kind::Kept, {{"keep", false}, {QStringLiteral(u"\u21B5"), true}}},
                   {Kind::Added, {{"new <b>1</b>", false}, {QStringLiteral(u"\u240D"), true}}},
                   {Kind::Added, {{"new 2", false}}}};
  return content;
}

QColor TintOf(const QPlainTextEdit& pane, int line) {
  return pane.document()->findBlockByNumber(line).blockFormat().background().color();
}

// The format of the character at position within a line.
QTextCharFormat FormatAt(const QPlainTextEdit& pane, int line, int position) {
  QTextCursor cursor(pane.document()->findBlockByNumber(line));
  cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, position + 1);
  return cursor.charFormat();
}

TEST(PreviewDialogTest, ShowsBothSidesLineBesideLineWithChangesTinted) {
  PreviewDialog dialog(Content());
  EXPECT_EQ(dialog.windowTitle(), "Preview Result: a.log");
  const QPlainTextEdit& before = *dialog.beforePane();
  const QPlainTextEdit& after = *dialog.afterPane();
  EXPECT_EQ(before.toPlainText(), QString::fromUtf8("keep\u21B5\nold\n"));
  EXPECT_EQ(after.toPlainText(), QString::fromUtf8("keep\u21B5\nnew <b>1</b>\u240D\nnew 2"));
  EXPECT_EQ(before.blockCount(), after.blockCount());
  EXPECT_TRUE(before.isReadOnly());
  EXPECT_TRUE(after.isReadOnly());

  EXPECT_EQ(TintOf(before, 0), TintOf(after, 0));  // kept: untinted
  const QColor removed = TintOf(before, 1);
  const QColor added = TintOf(after, 1);
  EXPECT_GT(removed.red(), removed.green());
  EXPECT_GT(added.green(), added.red());
  EXPECT_NE(TintOf(before, 2), TintOf(before, 0));  // the blank beside "new 2"

  // A mark is drawn apart from the text beside it.
  EXPECT_NE(FormatAt(before, 0, 4).foreground(), FormatAt(before, 0, 0).foreground());
}

TEST(PreviewDialogTest, EscapeClosesTheRealBox) {
  bool shown = false;
  WhenModalOpens([&shown](QWidget* widget) {
    shown = qobject_cast<PreviewDialog*>(widget) != nullptr;
    QWidget* focus = widget->focusWidget() ? widget->focusWidget() : widget;
    QTest::keyClick(focus, Qt::Key_Escape);
    if (widget->isVisible()) {  // Escape did nothing: fail rather than hang
      ADD_FAILURE() << "Escape left the preview open";
      widget->close();
    }
  });
  QtDialogs().showPreview(Content());
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace quillorn::testing
