#include "ui/pointer_rules.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "ui/main_window.h"

namespace quillorn {

PointerRules::PointerRules(MainWindow& form) : QObject(&form), form_(form) {
  const std::initializer_list<QWidget*> surfaces = {&form, form.addOptionsFrame(), form.applyOptionsFrame(),
                                                     form.outputFolderFrame(), form.outputFolderField()};
  for (QWidget* area : surfaces) watch(area);
  for (QPushButton* button : {form.addFolderButton(), form.startButton(), form.loadSamplesButton(),
                              form.addFilesButton(), form.chooseOutputFolderButton(), form.clearListButton()})
    watch(button);
}

void PointerRules::watch(QWidget* area) {
  area->setMouseTracking(true);  // movement without a pressed button
  area->installEventFilter(this);
}

bool PointerRules::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseMove) return false;
  if (form_.windowPointer() == WindowPointer::Busy) return false;
  auto* area = static_cast<QWidget*>(watched);
  if (qobject_cast<QPushButton*>(area)) {
    form_.setWindowPointer(WindowPointer::Custom);
    return false;
  }
  // Movement over a control that does not track the mouse reaches its
  // container too; only movement over the container's own surface counts.
  const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
  if (qobject_cast<QLineEdit*>(area) || !area->childAt(position))
    form_.setWindowPointer(WindowPointer::Default);
  return false;
}

}  // namespace quillorn
