/*
 * Drives InputBox through a real QInputDialog and checks the answer it returns: the text exactly
 * as typed, an empty confirmed field as empty text, Escape or closing as no answer, and the
 * prompt, title and default text the dialog shows. AskReal registers a callback with
 * WhenModalOpens before InputBox is called, so the callback receives the dialog once it opens,
 * records what it displayed and then types into it or closes it. The last test uses
 * ScriptedDialogs instead, to see which title InputBox passes when none is given.
 */
#include <gtest/gtest.h>

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "platform_gui/qt_dialogs.h"
#include "platform/application_title.h"
#include "tests/support/test_platform.h"
#include "tests/support/modal_driver.h"
#include "platform/input_box.h"

namespace quillorn::testing {
namespace {

// What the real input dialog showed.
struct SeenBox {
  QString title;
  QString label;
  // Read when the dialog opens, so it holds the default text.
  QString field;
};

// Asks through a real QInputDialog; drive types into it and closes it.
std::optional<QString> AskReal(const QString& prompt, const QString& title,
                               std::function<void(QInputDialog*)> drive, SeenBox* seen = nullptr,
                               const QString& default_text = {}) {
  // Registered before InputBox is called, as the dialog is opened inside that call.
  WhenModalOpens([=](QWidget* widget) {
    auto* dialog = qobject_cast<QInputDialog*>(widget);
    ASSERT_NE(dialog, nullptr);
    // Read before drive changes anything, so the field still shows what the box opened with.
    if (seen) *seen = {dialog->windowTitle(), dialog->findChild<QLabel*>()->text(),
                       dialog->findChild<QLineEdit*>()->text()};
    drive(dialog);
  });
  QtDialogs dialogs;
  return InputBox(dialogs, prompt, title, default_text);
}

void TypeAndPressEnter(QInputDialog* dialog, const QString& text) {
  QLineEdit* field = dialog->findChild<QLineEdit*>();
  // Cleared first because the field may hold default text and keyClicks only adds to it.
  field->clear();
  QTest::keyClicks(field, text);
  QTest::keyClick(field, Qt::Key_Return);
}

TEST(InputBoxTest, ConfirmedTextComesBackExactlyAsTyped) {
  const auto answer = AskReal("Enter text to add: ", {}, [](QInputDialog* dialog) {
    TypeAndPressEnter(dialog, "  two words  ");
  });
  EXPECT_EQ(answer, std::optional<QString>("  two words  "));
}

TEST(InputBoxTest, ConfirmedEmptyFieldIsTheEmptyTextNotACancel) {
  const auto answer = AskReal("Enter x: ", {}, [](QInputDialog* dialog) {
    TypeAndPressEnter(dialog, "");
  });
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, "");
}

TEST(InputBoxTest, CancelAndClosingBothCancel) {
  const auto escaped = AskReal("Enter y: ", {}, [](QInputDialog* dialog) {
    QTest::keyClicks(dialog->findChild<QLineEdit*>(), "typed");
    QTest::keyClick(dialog->findChild<QLineEdit*>(), Qt::Key_Escape);
  });
  const auto closed = AskReal("Enter y: ", {}, [](QInputDialog* dialog) { dialog->close(); });
  EXPECT_EQ(escaped, std::nullopt);
  EXPECT_EQ(closed, std::nullopt);
}

TEST(InputBoxTest, BoxShowsPromptLinesTitleAndDefault) {
  SeenBox seen;
  // The \r line breaks of the prompt are expected as \n in the label.
  AskReal("Enter file extension to load:\r\r(* for all files)", "Scan",
          [](QInputDialog* dialog) { dialog->reject(); }, &seen, "txt");
  EXPECT_EQ(seen.title, "Scan");
  EXPECT_EQ(seen.label, "Enter file extension to load:\n\n(* for all files)");
  EXPECT_EQ(seen.field, "txt");
}

TEST(InputBoxTest, BoxWithoutTitleShowsTheApplicationTitle) {
  ScriptedDialogs dialogs;
  SetApplicationTitle("Quill");
  InputBox(dialogs, "Enter x: ");
  InputBox(dialogs, "Enter x: ", "Find and Replace x");
  // Restores the derived title so later tests see the usual one.
  SetApplicationTitle(DeriveApplicationTitle("Quillorn"));
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].title, "Quill");
  EXPECT_EQ(dialogs.shown[1].title, "Find and Replace x");
}

}  // namespace
}  // namespace quillorn::testing
