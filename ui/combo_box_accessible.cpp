#include "ui/combo_box_accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace quillorn {
namespace {

// Qt's own combo box interface, with the accessible name as Name: the popup
// list is child 0 and an editable box's line edit child 1; pressing the box
// opens or closes the list.
class ComboBoxAccessible : public QAccessibleWidget {
 public:
  explicit ComboBoxAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  int childCount() const override { return combo()->isEditable() ? 2 : 1; }

  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(combo()->view());
    if (index == 1 && combo()->isEditable())
      return QAccessible::queryAccessibleInterface(combo()->lineEdit());
    return nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->object() == combo()->view()) return 0;
    if (combo()->isEditable() && child->object() == combo()->lineEdit()) return 1;
    return -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    if (combo()->isEditable() && combo()->lineEdit()->rect().contains(x, y)) return child(1);
    return nullptr;
  }

  // An editable box is its line edit's focus proxy, so the line edit itself
  // never has the focus; it is the accessible focus all the same.
  QAccessibleInterface* focusChild() const override {
    return combo()->isEditable() ? child(1) : nullptr;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && !combo()->accessibleName().isEmpty())
      return combo()->accessibleName();
    if (t == QAccessible::Name || t == QAccessible::Value)
      return combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText();
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) return;
    if (combo()->view()->isVisible())
      combo()->hidePopup();
    else
      combo()->showPopup();
  }

  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QComboBox* combo() const { return static_cast<QComboBox*>(object()); }
};

QAccessibleInterface* ComboBoxFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("QComboBox")) return nullptr;
  auto* combo = qobject_cast<QComboBox*>(object);
  return combo ? new ComboBoxAccessible(combo) : nullptr;
}

}  // namespace

void UseAccessibleNameOf(QComboBox& combo) {
  static const bool installed = [] {
    QAccessible::installFactory(ComboBoxFactory);
    return true;
  }();
  (void)installed;
  // Qt makes an object's interface when it is first asked for, at times
  // during construction, and keeps it: one made before the factory was
  // installed is dropped, so that the next question makes ours.
  QAccessibleInterface* current = QAccessible::queryAccessibleInterface(&combo);
  if (current && !dynamic_cast<ComboBoxAccessible*>(current))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
}

}  // namespace quillorn
