#include "ui/frame_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace quillorn {
namespace {

// The dynamic property that marks a window to be announced as a frame.
constexpr char kFrameProperty[] = "quillornAnnouncedAsFrame";

QAccessibleInterface* FrameFactory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget && widget->isWindow() && widget->property(kFrameProperty).toBool())
    return new QAccessibleWidget(widget, QAccessible::Window);
  return nullptr;
}

}  // namespace

void AnnounceAsFrame(QWidget& window) {
  static const bool installed = [] {
    QAccessible::installFactory(FrameFactory);
    return true;
  }();
  (void)installed;
  window.setProperty(kFrameProperty, true);
  // An interface Qt made before the mark was set is dropped, so that the
  // next question makes the frame.
  QAccessibleInterface* current = QAccessible::queryAccessibleInterface(&window);
  if (current && current->role() != QAccessible::Window)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
}

}  // namespace quillorn
