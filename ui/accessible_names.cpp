/*
 * Each control is looked up by object name through Name, which quietly skips one that is absent.
 * The combo box takes its frame's title as its name. Its accessibility interface is then swapped
 * so that screen readers read that name and not the current entry.
 */
#include "ui/accessible_names.h"

#include <QComboBox>
#include <QGroupBox>
#include <QWidget>

#include "ui/combo_box_accessible.h"
#include "ui/frame_accessible.h"

namespace quillorn {
namespace {

void Name(QWidget& window, const char* objectName, const QString& name) {
  if (auto* control = window.findChild<QWidget*>(QString::fromLatin1(objectName)))
    control->setAccessibleName(name);
}

}  // namespace

void SetAccessibleNames(QWidget& window) {
  AnnounceAsFrame(window);
  Name(window, "ListView1", QStringLiteral("Text File(s)"));
  // The list's instructions are read out with it, not only shown when the
  // pointer rests on it.
  if (auto* list = window.findChild<QWidget*>(QStringLiteral("ListView1")))
    list->setAccessibleDescription(list->toolTip());
  Name(window, "ProgressBar1", QStringLiteral("Progress"));
  Name(window, "PushButton5", QStringLiteral("Choose output folder"));
  auto* selector = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
  const auto* frame = window.findChild<QGroupBox*>(QStringLiteral("Frame1"));
  // Both are needed: without the frame there is no title to copy, and the combo keeps the
  // interface Qt gave it.
  if (selector && frame) {
    selector->setAccessibleName(frame->title());
    UseAccessibleNameOf(*selector);
  }
}

}  // namespace quillorn
