#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace quillorn {

// How a control follows its container when the container is larger or
// smaller than designed. Across: it keeps its designed place (Fixed), takes
// all the extra width (Stretch), keeps its distance to the right edge
// (FollowRight), or shares the extra width with its neighbour on the same
// row (LeftHalf, RightHalf). Down: it keeps its place (Fixed), takes all the
// extra height (Stretch) or keeps its distance to the bottom edge
// (FollowBottom).
enum class Across { Fixed, Stretch, FollowRight, LeftHalf, RightHalf };
enum class Down { Fixed, Stretch, FollowBottom };

// The control's place for a container grown by growth (negative: shrunk)
// from its designed size.
QRect Anchored(const QRect& designed, Across across, Down down, QSize growth);

// Where a window opens: its client area at the designed size where the
// screen's available area has room for it and its frame, smaller (not below
// minimum) where it has not, centred on the available area, and never with
// its frame's top or left edge outside it, so the title bar can be reached.
// frame holds the frame's thickness on each side.
QRect OpeningGeometry(QSize designed, QSize minimum, const QRect& available,
                      const QMargins& frame);

}  // namespace quillorn
