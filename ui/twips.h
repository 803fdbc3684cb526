#pragma once

#include <QRect>

namespace quillorn {

// The layout is designed in twips; 15 twips make one pixel at normal
// density. Qt scales pixels further on high-density screens.
constexpr int kTwipsPerPixel = 15;

constexpr QRect Twips(int left, int top, int width, int height) {
  return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
               height / kTwipsPerPixel);
}

}  // namespace quillorn
