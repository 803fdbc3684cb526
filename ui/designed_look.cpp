#include "ui/designed_look.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include "ui/colours.h"

namespace quillorn {
namespace {

// Greys for the style's bevels and the disabled state, and a selection
// colour dark enough that white text on it reads well (6.4:1).
const QColor kLight(0xff, 0xff, 0xff);
const QColor kMidlight(0xe3, 0xe3, 0xe3);
const QColor kMid(0xb8, 0xb8, 0xb8);
const QColor kDark(0x9f, 0x9f, 0x9f);
const QColor kShadow(0x76, 0x76, 0x76);
const QColor kDisabledText(0x78, 0x78, 0x78);
const QColor kSelection(0x1f, 0x5f, 0xa8);
const QColor kPlaceholder(0x6e, 0x6e, 0x6e);
const QColor kLink(0x00, 0x4e, 0xa8);

void SetEverywhere(QPalette& palette, QPalette::ColorRole role, const QColor& colour) {
  palette.setColor(QPalette::Active, role, colour);
  palette.setColor(QPalette::Inactive, role, colour);
  palette.setColor(QPalette::Disabled, role, colour);
}

void UseStyle(QWidget* widget, QStyle* style) {
  if (widget->style() != style) widget->setStyle(style);
}

void UseStyleThroughout(QWidget* widget, QStyle* style) {
  UseStyle(widget, style);
  for (QWidget* child : widget->findChildren<QWidget*>()) UseStyle(child, style);
}

}  // namespace

QPalette DesignedPalette() {
  QPalette palette;
  const QColor white = DesignedBackground();
  const QColor black = DesignedText();
  SetEverywhere(palette, QPalette::Window, white);
  SetEverywhere(palette, QPalette::Base, white);
  SetEverywhere(palette, QPalette::AlternateBase, QColor(0xf5, 0xf5, 0xf5));
  SetEverywhere(palette, QPalette::Button, white);
  SetEverywhere(palette, QPalette::WindowText, black);
  SetEverywhere(palette, QPalette::Text, black);
  SetEverywhere(palette, QPalette::ButtonText, black);
  SetEverywhere(palette, QPalette::BrightText, white);
  SetEverywhere(palette, QPalette::Light, kLight);
  SetEverywhere(palette, QPalette::Midlight, kMidlight);
  SetEverywhere(palette, QPalette::Mid, kMid);
  SetEverywhere(palette, QPalette::Dark, kDark);
  SetEverywhere(palette, QPalette::Shadow, kShadow);
  SetEverywhere(palette, QPalette::Highlight, kSelection);
  SetEverywhere(palette, QPalette::HighlightedText, white);
  SetEverywhere(palette, QPalette::PlaceholderText, kPlaceholder);
  SetEverywhere(palette, QPalette::Link, kLink);
  SetEverywhere(palette, QPalette::LinkVisited, kLink.darker(130));
  SetEverywhere(palette, QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc));
  SetEverywhere(palette, QPalette::ToolTipText, black);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, kDisabledText);
  palette.setColor(QPalette::Disabled, QPalette::Highlight, kMid);
  return palette;
}

QStyle* DesignedStyle() {
  // Fusion paints every surface and caption with the palette's roles. It
  // lives as long as the application, after every window that uses it.
  static QStyle* const style = [] {
    QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    fusion->setParent(qApp);
    return fusion;
  }();
  return style;
}

void UseDesignedLook(QWidget& window) {
  QStyle* style = DesignedStyle();
  window.setPalette(DesignedPalette());
  UseStyle(&window, style);
  for (QWidget* child : window.findChildren<QWidget*>()) {
    if (child->isWindow()) continue;
    UseStyle(child, style);
    // A combo box's drop-down list is a window of its own, made on first
    // use; asking for the view makes it now, so it can be given the look.
    if (auto* combo = qobject_cast<QComboBox*>(child)) {
      QWidget* list = combo->view()->window();
      list->setPalette(DesignedPalette());
      UseStyleThroughout(list, style);
    }
  }
}

}  // namespace quillorn
