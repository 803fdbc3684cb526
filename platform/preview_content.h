#pragma once

#include <QString>
#include <vector>

namespace quillorn {

// A stretch of a line as shown: text that stands for itself, or a mark that
// stands for what cannot be shown as itself (a line break, a control
// character, a byte that is not valid UTF-8), which the viewer sets apart.
struct TextPiece {
  QString text;
  bool mark = false;
  bool operator==(const TextPiece&) const = default;
};

// What a shown line is in the preview: kept on both sides, removed from the
// old text, added to the new one, a blank that keeps the two sides' lines
// side by side, or a note about the preview itself.
enum class PreviewLineKind { Kept, Removed, Added, Filler, Note };

struct PreviewLine {
  PreviewLineKind kind = PreviewLineKind::Kept;
  std::vector<TextPiece> pieces;
  bool operator==(const PreviewLine&) const = default;
};

// One file's text before and after an operation, line beside line, as the
// preview box shows it; the box computes nothing of it.
struct PreviewContent {
  QString title;
  QString beforeHeading;
  QString afterHeading;
  // As many lines on each side: line i of one stands beside line i of the
  // other.
  std::vector<PreviewLine> before;
  std::vector<PreviewLine> after;
};

}  // namespace quillorn
