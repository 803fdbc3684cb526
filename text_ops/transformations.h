#pragma once

// The text rules of the seven operations. They work alike on decoded text
// (QString, UTF-16 code units) and on the raw bytes of a UTF-8 file
// (QByteArray): UTF-8 is self-synchronising, so a needle made of whole
// characters matches the bytes exactly where it matches the decoded text.
//
// Line breaks: CR LF is one break, a lone LF is one break, a lone CR is an
// ordinary character. Nothing is ever put between the CR and LF of a break.

#include <QByteArray>
#include <QString>

namespace quillorn {

template <class Str>
struct TextUnits;

template <>
struct TextUnits<QString> {
  static constexpr char16_t kCr = u'\r';
  static constexpr char16_t kLf = u'\n';
};

template <>
struct TextUnits<QByteArray> {
  static constexpr char kCr = '\r';
  static constexpr char kLf = '\n';
};

template <class Str>
qsizetype CountOccurrences(const Str& text, const Str& find) {
  if (find.isEmpty()) return 0;
  qsizetype count = 0;
  for (qsizetype at = text.indexOf(find); at >= 0; at = text.indexOf(find, at + find.size()))
    ++count;
  return count;
}

// Appends text to result with every occurrence of find replaced by by,
// scanning left to right; occurrences never overlap and what is emitted is
// never scanned again. An empty find copies the text unchanged.
template <class Str>
void AppendReplacingAll(Str& result, const Str& text, const Str& find, const Str& by) {
  qsizetype from = 0;
  if (!find.isEmpty()) {
    for (qsizetype at = text.indexOf(find); at >= 0; at = text.indexOf(find, from)) {
      result.append(text.constData() + from, at - from);
      result.append(by);
      from = at + find.size();
    }
  }
  result.append(text.constData() + from, text.size() - from);
}

template <class Str>
Str ReplaceAll(const Str& text, const Str& find, const Str& by) {
  const qsizetype count = CountOccurrences(text, find);
  if (count == 0) return text;
  Str result;
  result.reserve(text.size() + count * (by.size() - find.size()));
  AppendReplacingAll(result, text, find, by);
  return result;
}

// x at the start of the text and after every break.
template <class Str>
Str AddToLineStarts(const Str& text, const Str& x) {
  const Str lf(1, TextUnits<Str>::kLf);
  const qsizetype breaks = text.count(TextUnits<Str>::kLf);
  Str result;
  result.reserve(text.size() + (breaks + 1) * x.size());
  result.append(x);
  AppendReplacingAll(result, text, lf, lf + x);
  return result;
}

// x before every break (before the CR of a CR LF) and at the end.
template <class Str>
Str AddToLineEnds(const Str& text, const Str& x) {
  const auto lf = TextUnits<Str>::kLf;
  const qsizetype breaks = text.count(lf);
  Str result;
  result.reserve(text.size() + (breaks + 1) * x.size());
  qsizetype from = 0;
  for (qsizetype at = text.indexOf(lf); at >= 0; at = text.indexOf(lf, at + 1)) {
    const bool crlf = at > 0 && text.at(at - 1) == TextUnits<Str>::kCr;
    const qsizetype break_start = crlf ? at - 1 : at;
    result.append(text.constData() + from, break_start - from);
    result.append(x);
    from = break_start;
  }
  result.append(text.constData() + from, text.size() - from);
  result.append(x);
  return result;
}

// The text's own first break (CR LF or LF), or LF when it has none.
template <class Str>
Str FirstLineBreakOf(const Str& text) {
  const qsizetype at = text.indexOf(TextUnits<Str>::kLf);
  Str line_break(1, TextUnits<Str>::kLf);
  if (at > 0 && text.at(at - 1) == TextUnits<Str>::kCr) line_break.prepend(TextUnits<Str>::kCr);
  return line_break;
}

template <class Str>
Str Concatenated(const Str& head, const Str& text) {
  Str result;
  result.reserve(head.size() + text.size());
  result.append(head);
  result.append(text);
  return result;
}

}  // namespace quillorn
