/*
 * An event filter owned by the button it watches turns a plain Return or Enter press into a click;
 * all other events pass on untouched.
 */
#include "ui/enter_clicks.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

namespace quillorn {
namespace {

class EnterClicks : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Only the plain key: Alt+Return and the like may mean something else.
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    // The cast holds because only ClickOnEnter installs this filter, and always on a button.
    auto* button = static_cast<QAbstractButton*>(watched);
    if (!button->isEnabled()) return false;
    button->click();
    // Returning true consumes the key, so the button's own key handling never sees it.
    return true;
  }
};

}  // namespace

void ClickOnEnter(QAbstractButton& button) { button.installEventFilter(new EnterClicks(&button)); }

}  // namespace quillorn
