#pragma once

// The rule of each operation, in two forms: on a whole text, as one template
// for a source read in UTF-16 mode (TokenText) and for the raw bytes of a
// UTF-8 source (QByteArray), and on bytes that arrive piece by piece. Both
// forms give the same bytes (text_ops/transformations.h, text_ops/piecewise_rules.h).

#include <QByteArray>
#include <memory>

#include "text_ops/operation_types.h"
#include "text_ops/piecewise_rules.h"
#include "text_ops/transformations.h"

namespace quillorn::rule {

using Bytes = RoleTexts<QByteArray>;

struct AddToLineStarts {
  template <class Str>
  static Str whole(const Str& text, const RoleTexts<Str>& t) {
    return quillorn::AddToLineStarts(text, t.text);
  }
  static std::unique_ptr<PiecewiseRule> inPieces(const Bytes& t, const QByteArray&) {
    return ReplaceAllInPieces(t.text, "\n", "\n" + t.text);
  }
};

struct AddToLineEnds {
  template <class Str>
  static Str whole(const Str& text, const RoleTexts<Str>& t) {
    return quillorn::AddToLineEnds(text, t.text);
  }
  static std::unique_ptr<PiecewiseRule> inPieces(const Bytes& t, const QByteArray&) {
    return LineEndsInPieces(t.text);
  }
};

struct InsertBeforeEach {
  template <class Str>
  static Str whole(const Str& text, const RoleTexts<Str>& t) {
    return ReplaceAll(text, t.find, t.text + t.find);
  }
  static std::unique_ptr<PiecewiseRule> inPieces(const Bytes& t, const QByteArray&) {
    return ReplaceAllInPieces({}, t.find, t.text + t.find);
  }
};

struct InsertAfterEach {
  template <class Str>
  static Str whole(const Str& text, const RoleTexts<Str>& t) {
    return ReplaceAll(text, t.find, t.find + t.text);
  }
  static std::unique_ptr<PiecewiseRule> inPieces(const Bytes& t, const QByteArray&) {
    return ReplaceAllInPieces({}, t.find, t.find + t.text);
  }
};

struct PrependText {
  template <class Str>
  static Str whole(const Str& text, const RoleTexts<Str>& t) {
    return HeadAfterMark(t.text, text);
  }
  static std::unique_ptr<PiecewiseRule> inPieces(const Bytes& t, const QByteArray&) {
    return ReplaceAllInPieces(t.text, {}, {});
  }
};

// The text's own first break goes first; in pieces, the caller looks it up
// before the first byte is emitted.
struct PrependLineBreak {
  template <class Str>
  static Str whole(const Str& text, const RoleTexts<Str>&) {
    return HeadAfterMark(FirstLineBreakOf(text), text);
  }
  static std::unique_ptr<PiecewiseRule> inPieces(const Bytes&, const QByteArray& first_break) {
    return ReplaceAllInPieces(first_break, {}, {});
  }
};

struct FindAndReplace {
  template <class Str>
  static Str whole(const Str& text, const RoleTexts<Str>& t) {
    return ReplaceAll(text, t.find, t.replaceWith);
  }
  static std::unique_ptr<PiecewiseRule> inPieces(const Bytes& t, const QByteArray&) {
    return ReplaceAllInPieces({}, t.find, t.replaceWith);
  }
};

}  // namespace quillorn::rule
