#pragma once

// The text rules of the seven operations. They work alike on a source held
// as tokens (TokenText, a file read in UTF-16 mode) and on the raw bytes of a
// UTF-8 file (QByteArray). On bytes, a text matches only where it begins and
// ends at a character's edge, so a text made of whole characters and of bytes
// that are not valid UTF-8 matches the bytes exactly where it would match
// their characters, and never part of a character. A needle that is valid
// UTF-8 never begins or ends inside a character anyway (UTF-8 is
// self-synchronising), which is why the rules in pieces may look for it
// without the check.
//
// Line breaks: CR LF is one break, a lone LF is one break, a lone CR is an
// ordinary character. The line rules put nothing between the CR and LF of a
// break; a text added before every LF or after every CR does, as asked.
// What goes before the first line goes after a byte-order mark, which stays
// first.
//
// Every rule counts its insertions first and then fills a result of the exact
// size, so a large file is held once as source and once as result.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstring>

#include "platform/code_page.h"
#include "text_ops/token_text.h"

namespace quillorn {

template <class Str>
struct TextUnits;

template <>
struct TextUnits<TokenText> {
  using Unit = Token;
  static constexpr Token kCr = U'\r';
  static constexpr Token kLf = U'\n';
  // Position of needle in text at or after from, or -1.
  static qsizetype find(const TokenText& text, const TokenText& needle, qsizetype from) {
    return text.find(needle, from);
  }
  // A byte-order mark read in UTF-16 mode is the character U+FEFF.
  static qsizetype markLength(const TokenText& text) {
    return !text.isEmpty() && text.at(0) == U'\uFEFF' ? 1 : 0;
  }
};

// Position of needle (not empty) in text at or after from, or -1. memchr
// finds candidates for the first byte at memory speed; short needles in
// text rarely fail the comparison that follows. Long needles go to memmem,
// which stays linear on repetitive text.
inline qsizetype FindBytes(QByteArrayView text, QByteArrayView needle, qsizetype from) {
  const char* const begin = text.data();
  if (needle.size() > text.size() - from) return -1;
  if (needle.size() > 8) {
    const void* hit = ::memmem(begin + from, size_t(text.size() - from), needle.data(),
                               size_t(needle.size()));
    return hit ? static_cast<const char*>(hit) - begin : -1;
  }
  const char* const last = begin + text.size() - needle.size();
  for (const char* at = begin + from; at <= last; ++at) {
    at = static_cast<const char*>(std::memchr(at, needle[0], size_t(last - at + 1)));
    if (!at) return -1;
    // A few bytes are compared in line: a call per candidate would cost
    // more than the comparison.
    qsizetype same = 1;
    while (same < needle.size() && at[same] == needle[same]) ++same;
    if (same == needle.size()) return at - begin;
  }
  return -1;
}

template <>
struct TextUnits<QByteArray> {
  using Unit = char;
  static constexpr char kCr = '\r';
  static constexpr char kLf = '\n';
  // Position of needle in text at or after from where it begins and ends at
  // a character's edge, or -1.
  static qsizetype find(const QByteArray& text, const QByteArray& needle, qsizetype from) {
    for (qsizetype at = FindBytes(text, needle, from); at >= 0;
         at = FindBytes(text, needle, at + 1))
      if (StartsCharacter(text, at) && StartsCharacter(text, at + needle.size())) return at;
    return -1;
  }
  static qsizetype markLength(const QByteArray& text) {
    return text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  }
};

// Writes into a result of a size fixed in advance.
template <class Str>
class ResultWriter {
 public:
  explicit ResultWriter(qsizetype size) : result_(size, Qt::Uninitialized), at_(result_.data()) {}
  void put(const typename TextUnits<Str>::Unit* units, qsizetype count) {
    std::memcpy(at_, units, size_t(count) * sizeof *units);
    at_ += count;
  }
  void put(const Str& text) { put(text.constData(), text.size()); }
  Str take() { return std::move(result_); }

 private:
  Str result_;
  typename TextUnits<Str>::Unit* at_;
};

template <class Str>
qsizetype CountOccurrences(const Str& text, const Str& find) {
  if (find.isEmpty()) return 0;
  qsizetype count = 0;
  for (qsizetype at = TextUnits<Str>::find(text, find, 0); at >= 0;
       at = TextUnits<Str>::find(text, find, at + find.size()))
    ++count;
  return count;
}

// Calls visit(position) for every occurrence of find, scanning left to right;
// occurrences never overlap.
template <class Str, class Visit>
void ForEachOccurrence(const Str& text, const Str& find, Visit&& visit) {
  if (find.isEmpty()) return;
  for (qsizetype at = TextUnits<Str>::find(text, find, 0); at >= 0;
       at = TextUnits<Str>::find(text, find, at + find.size()))
    visit(at);
}

// Every occurrence of find replaced by by; what is emitted is never scanned
// again. An empty find leaves the text unchanged.
template <class Str>
Str ReplaceAll(const Str& text, const Str& find, const Str& by) {
  const qsizetype count = CountOccurrences(text, find);
  if (count == 0) return text;
  ResultWriter<Str> out(text.size() + count * (by.size() - find.size()));
  qsizetype from = 0;
  ForEachOccurrence(text, find, [&](qsizetype at) {
    out.put(text.constData() + from, at - from);
    out.put(by);
    from = at + find.size();
  });
  out.put(text.constData() + from, text.size() - from);
  return out.take();
}

// Inserts x at the positions breakPosition(at) for every LF at `at`, and
// x also at the start (when at_start) or the end.
template <class Str, class Position>
Str InsertAtBreaks(const Str& text, const Str& x, bool at_start, Position break_position) {
  const Str lf(1, TextUnits<Str>::kLf);
  const qsizetype breaks = CountOccurrences(text, lf);
  ResultWriter<Str> out(text.size() + (breaks + 1) * x.size());
  qsizetype from = 0;
  if (at_start) {
    from = TextUnits<Str>::markLength(text);
    out.put(text.constData(), from);
    out.put(x);
  }
  ForEachOccurrence(text, lf, [&](qsizetype at) {
    const qsizetype insert_at = break_position(at);
    out.put(text.constData() + from, insert_at - from);
    out.put(x);
    from = insert_at;
  });
  out.put(text.constData() + from, text.size() - from);
  if (!at_start) out.put(x);
  return out.take();
}

// x at the start of the text (after its byte-order mark) and after every
// break.
template <class Str>
Str AddToLineStarts(const Str& text, const Str& x) {
  return InsertAtBreaks(text, x, true, [](qsizetype lf) { return lf + 1; });
}

// x before every break (before the CR of a CR LF) and at the end.
template <class Str>
Str AddToLineEnds(const Str& text, const Str& x) {
  return InsertAtBreaks(text, x, false, [&text](qsizetype lf) {
    return lf > 0 && text.at(lf - 1) == TextUnits<Str>::kCr ? lf - 1 : lf;
  });
}

// The text's own first break (CR LF or LF), or LF when it has none.
template <class Str>
Str FirstLineBreakOf(const Str& text) {
  const qsizetype at = text.indexOf(TextUnits<Str>::kLf);
  Str line_break(1, TextUnits<Str>::kLf);
  if (at > 0 && text.at(at - 1) == TextUnits<Str>::kCr) line_break.prepend(TextUnits<Str>::kCr);
  return line_break;
}

// head before the text's first line, after its byte-order mark.
template <class Str>
Str HeadAfterMark(const Str& head, const Str& text) {
  const qsizetype mark = TextUnits<Str>::markLength(text);
  ResultWriter<Str> out(head.size() + text.size());
  out.put(text.constData(), mark);
  out.put(head);
  out.put(text.constData() + mark, text.size() - mark);
  return out.take();
}

}  // namespace quillorn
