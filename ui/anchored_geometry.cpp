/*
 * Rectangles for a resizable window: Anchored moves or resizes one control's designed rectangle by
 * the container's growth, one axis at a time, and OpeningGeometry sizes and places the window's
 * client area on a screen.
 */
#include "ui/anchored_geometry.h"

#include <algorithm>

namespace quillorn {

QRect Anchored(const QRect& designed, Across across, Down down, QSize growth) {
  QRect placed = designed;
  const int wider = growth.width();
  // Odd growth gives the extra pixel to the right half: width growth 7 gives left_share 3, so
  // LeftHalf widens by 3 and RightHalf moves 3 and widens by 4; -7 gives -3 and -4.
  const int left_share = wider / 2;
  switch (across) {
    case Across::Fixed: break;
    case Across::Stretch: placed.setWidth(designed.width() + wider); break;
    case Across::FollowRight: placed.moveLeft(designed.left() + wider); break;
    case Across::LeftHalf: placed.setWidth(designed.width() + left_share); break;
    case Across::RightHalf:
      placed.moveLeft(designed.left() + left_share);
      placed.setWidth(designed.width() + wider - left_share);
      break;
  }
  switch (down) {
    case Down::Fixed: break;
    case Down::Stretch: placed.setHeight(designed.height() + growth.height()); break;
    case Down::FollowBottom: placed.moveTop(designed.top() + growth.height()); break;
  }
  return placed;
}

QRect OpeningGeometry(QSize designed, QSize minimum, const QRect& available,
                      const QMargins& frame) {
  const QSize room = available.size().shrunkBy(frame);
  // The minimum is applied last and wins, so where room is smaller than minimum the window is
  // larger than the room.
  const QSize size = designed.boundedTo(room).expandedTo(minimum);
  // The frame is added for centring and clamping, so its outer top-left stays inside available;
  // removing it again returns the client rectangle.
  QRect window(QPoint(0, 0), size.grownBy(frame));
  window.moveCenter(available.center());
  window.moveLeft(std::max(window.left(), available.left()));
  window.moveTop(std::max(window.top(), available.top()));
  return window.marginsRemoved(frame);
}

}  // namespace quillorn
