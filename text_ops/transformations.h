#pragma once

// The text rules of the seven operations. They work alike on decoded text
// (QString, UTF-16 code units) and on the raw bytes of a UTF-8 file
// (QByteArray): UTF-8 is self-synchronising, so a needle made of whole
// characters matches the bytes exactly where it matches the decoded text.
//
// Line breaks: CR LF is one break, a lone LF is one break, a lone CR is an
// ordinary character. Nothing is ever put between the CR and LF of a break.
//
// Every rule counts its insertions first and then fills a result of the exact
// size, so a large file is held once as source and once as result.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstring>

namespace quillorn {

template <class Str>
struct TextUnits;

template <>
struct TextUnits<QString> {
  using Unit = QChar;
  static constexpr char16_t kCr = u'\r';
  static constexpr char16_t kLf = u'\n';
  // Position of needle in text at or after from, or -1.
  static qsizetype find(const QString& text, const QString& needle, qsizetype from) {
    return QStringView(text).indexOf(QStringView(needle), from);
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
    if (std::memcmp(at + 1, needle.data() + 1, size_t(needle.size() - 1)) == 0) return at - begin;
  }
  return -1;
}

template <>
struct TextUnits<QByteArray> {
  using Unit = char;
  static constexpr char kCr = '\r';
  static constexpr char kLf = '\n';
  static qsizetype find(const QByteArray& text, const QByteArray& needle, qsizetype from) {
    return FindBytes(text, needle, from);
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
  if (at_start) out.put(x);
  qsizetype from = 0;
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

// x at the start of the text and after every break.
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

template <class Str>
Str Concatenated(const Str& head, const Str& text) {
  ResultWriter<Str> out(head.size() + text.size());
  out.put(head);
  out.put(text);
  return out.take();
}

}  // namespace quillorn
