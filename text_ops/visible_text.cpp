#include "text_ops/visible_text.h"

#include "platform/code_page.h"

namespace quillorn {
namespace {

// Characters a viewer shows as nothing, or that reorder the text around
// them, so that a line could hide what it holds or look like another one:
// zero-width spaces and marks, the line and paragraph separators,
// bidirectional embeddings, overrides and isolates, the word joiner and the
// byte-order mark. (The zero-width joiners stay, as emoji are made with
// them.)
bool IsInvisibleOrReordering(char32_t code) {
  return code == 0x061C || code == 0x200B || code == 0x200E || code == 0x200F || code == 0x2028 ||
         code == 0x2029 || (code >= 0x202A && code <= 0x202E) || code == 0x2060 ||
         (code >= 0x2066 && code <= 0x2069) || code == 0xFEFF;
}

QString Hex(unsigned value, int digits) {
  return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0'));
}

class Pieces {
 public:
  void text(QStringView text) {
    if (pieces_.empty() || pieces_.back().mark) pieces_.push_back({QString(), false});
    pieces_.back().text += text;
  }
  void mark(const QString& text) { pieces_.push_back({text, true}); }
  std::vector<TextPiece> take() { return std::move(pieces_); }

 private:
  std::vector<TextPiece> pieces_;
};

void ShowEscape(Pieces& pieces, const QString& escape, MarkStyle style) {
  if (style == MarkStyle::Terminal)
    pieces.text(escape);
  else
    pieces.mark(escape);
}

// A control character below 0x20, or DEL. (The pictures of the Control
// Pictures block would read better in a box, but the usual monospace fonts
// have none of them but the return arrow.)
void ShowControl(Pieces& pieces, unsigned char byte, MarkStyle style) {
  if (byte == '\n') return pieces.mark(QStringLiteral(u"\u21B5"));  // ↵, in the window only
  ShowEscape(pieces, byte == '\r' ? QStringLiteral("\\r") : QStringLiteral("\\x") + Hex(byte, 2),
             style);
}

}  // namespace

std::vector<TextPiece> VisibleLine(QByteArrayView line, MarkStyle style) {
  Pieces pieces;
  for (qsizetype at = 0; at < line.size();) {
    char32_t code = 0;
    const int length = Utf8SequenceAt(line, at, code);
    if (length == 0) {  // a byte that is not valid UTF-8
      ShowEscape(pieces, QStringLiteral("\\x") + Hex(static_cast<unsigned char>(line[at]), 2),
                 style);
      ++at;
      continue;
    }
    at += length;
    if (code == '\t') {
      pieces.text(u"\t");
    } else if (code == '\n' && style == MarkStyle::Terminal) {
      // The terminal's own line end.
    } else if (code < 0x20 || code == 0x7F) {
      ShowControl(pieces, static_cast<unsigned char>(code), style);
    } else if ((code >= 0x80 && code < 0xA0) || IsInvisibleOrReordering(code)) {
      ShowEscape(pieces, QStringLiteral("\\u") + Hex(unsigned(code), 4), style);
    } else if (code == '\\' && style == MarkStyle::Terminal) {
      pieces.text(u"\\\\");
    } else if (code < 0x80) {
      pieces.text(QString(QChar(char16_t(code))));
    } else {
      const char32_t one[] = {code};
      pieces.text(QString::fromUcs4(one, 1));
    }
  }
  return pieces.take();
}

QString VisibleText(QByteArrayView line, MarkStyle style) {
  QString text;
  for (const TextPiece& piece : VisibleLine(line, style)) text += piece.text;
  return text;
}

}  // namespace quillorn
