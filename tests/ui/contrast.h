#pragma once

// Contrast as people see it, measured on painted pixels: the ratio of the
// relative luminances of two colours, (lighter + 0.05) / (darker + 0.05),
// from 1 (the same) to 21 (black on white). Text is read comfortably from
// 4.5 up.

#include <QColor>
#include <QHash>
#include <QImage>
#include <algorithm>
#include <cmath>

namespace quillorn::testing {

inline double RelativeLuminance(QRgb pixel) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) +
         0.0722 * channel(qBlue(pixel));
}

inline double ContrastRatio(QRgb a, QRgb b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most pixels of the image have: the surface text is painted on.
inline QRgb BackgroundOf(const QImage& image) {
  QHash<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
  QRgb most = 0;
  int best = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > best) {
      best = it.value();
      most = it.key();
    }
  return most;
}

// How many pixels stand out from the background by at least ratio: the
// cores of the strokes of text painted readably on it.
inline int PixelsStandingOut(const QImage& image, double ratio) {
  const QRgb background = BackgroundOf(image);
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (ContrastRatio(image.pixel(x, y), background) >= ratio) ++count;
  return count;
}

}  // namespace quillorn::testing
