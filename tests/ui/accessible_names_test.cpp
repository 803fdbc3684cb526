/*
 * Checks what Qt's accessibility layer reports for the main window built by createForm from
 * MainWindowTest. AccessibleName reads a control's Name through its QAccessibleInterface, and
 * control looks a widget up by object name in the form. The tests cover four uncaptioned controls
 * with given names, the operation combo keeping its name while its value follows the chosen entry,
 * the window's role and caption, the file list's instructions as its description, and buttons
 * named by their captions.
 */
#include <QAccessible>
#include <QComboBox>

#include "tests/ui/main_window_fixture.h"

namespace quillorn::testing {
namespace {

// The name an assistive technology reads, as Qt hands it to AT-SPI.
QString AccessibleName(QWidget* control) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
  // With no interface, the result is an empty string, so the comparison fails instead of
  // dereferencing null.
  return accessible ? accessible->text(QAccessible::Name) : QString();
}

class AccessibleNamesTest : public MainWindowTest {
 protected:
  QWidget* control(const char* objectName) const {
    // findChild searches the form recursively and returns null when no widget has that name.
    return form->findChild<QWidget*>(QString::fromLatin1(objectName));
  }
};

TEST_F(AccessibleNamesTest, ControlsWithoutATellingCaptionAreNamed) {
  // The form exists only after createForm, so each test calls it before looking up any control.
  createForm();
  const struct {
    const char* objectName;
    const char* name;
  } cases[] = {
      {"ListView1", "Text File(s)"},
      {"ProgressBar1", "Progress"},
      {"PushButton5", "Choose output folder"},
      {"Combo1", "Add Options"},
  };
  for (const auto& c : cases) {
    QWidget* named = control(c.objectName);
    ASSERT_NE(named, nullptr) << c.objectName;
    EXPECT_EQ(AccessibleName(named), QString::fromLatin1(c.name)) << c.objectName;
  }
}

// Without a name of its own, a combo box is announced by its current entry,
// which tells nothing about what is being chosen; the entry is its value.
TEST_F(AccessibleNamesTest, OperationSelectorKeepsTheFrameNameWhateverEntryIsChosen) {
  createForm();
  auto* selector = control("Combo1");
  ASSERT_NE(selector, nullptr);
  auto* combo = qobject_cast<QComboBox*>(selector);
  ASSERT_NE(combo, nullptr);
  ASSERT_GT(combo->count(), 2);
  // The first and the last entries are tried, so the name is not taken from whichever entry
  // happens to be current.
  for (int row : {0, combo->count() - 1}) {
    combo->setCurrentIndex(row);
    EXPECT_EQ(AccessibleName(selector), "Add Options") << "row " << row;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(selector);
    // The chosen entry must appear as the Value, not as the Name.
    EXPECT_EQ(accessible->text(QAccessible::Value), combo->currentText()) << "row " << row;
  }
}

TEST_F(AccessibleNamesTest, TheWindowIsAFrameNamedByItsCaption) {
  createForm();
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), "Quillorn");
  // Its controls are still its children.
  EXPECT_GE(window->indexOfChild(QAccessible::queryAccessibleInterface(control("PushButton2"))), 0);
}

TEST_F(AccessibleNamesTest, TheListsInstructionsAreItsDescription) {
  createForm();
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(control("ListView1"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->text(QAccessible::Description),
            "Drag and drop files here. Double-click item to remove it. Move | line to right and "
            "out of window to reveal full names.");
}

TEST_F(AccessibleNamesTest, CaptionedControlsKeepTheirCaptionAsName) {
  createForm();
  EXPECT_EQ(AccessibleName(control("PushButton2")), "Start Adding Text To All Files");
  EXPECT_EQ(AccessibleName(control("PushButton3")), "Load Sample/Example Files");
}

}  // namespace
}  // namespace quillorn::testing
