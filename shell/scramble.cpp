/*
 * Scrambles text by shifting each byte of its code-page encoding by the next byte of a repeating
 * key, and undoes it the same way. Length is checked before any event runs, and events run once
 * per byte or character.
 */
#include "shell/scramble.h"

#include <QByteArray>

#include "platform/code_page.h"
#include "platform/event_pump.h"
#include "platform/failure.h"

namespace quillorn {
namespace {

constexpr int kHighestCode = 255;
constexpr int kUnrepresentable = '?';

// Wraps within 1..255: c = 200 and k = 100 give 300, and 300 - 255 = 45.
int ScrambledCode(int c, int k) {
  const int v = c + k;
  return v > kHighestCode ? v - kHighestCode : v;
}

// Reverses ScrambledCode: 45 - 100 = -55, and -55 + 255 gives back 200.
int UnscrambledCode(int c, int k) {
  const int v = c - k;
  return v < 1 ? v + kHighestCode : v;
}

// The key's codes, cycled through one per code of the text.
class KeyCycle {
 public:
  explicit KeyCycle(const QString& key) : bytes_(EncodeLosslessUtf8(key)) {
    // Throws before next() can divide by a zero size.
    if (bytes_.isEmpty()) throw Failure(FailureKind::InvalidArgument);
  }
  int next() {
    const int k = static_cast<unsigned char>(bytes_[position_]);
    // A 3-byte key is read at positions 0, 1, 2, 0, and so on.
    position_ = (position_ + 1) % bytes_.size();
    return k;
  }

 private:
  QByteArray bytes_;
  qsizetype position_ = 0;
};

void CheckLength(qsizetype length) {
  // Called before the loop, so an overlong text throws before any event runs.
  if (length > kLongestScrambleText) throw Failure(FailureKind::Overflow);
}

}  // namespace

std::optional<QString> ScrambleText(EventPump& pump, const QString& text, const QString& key) {
  const QByteArray bytes = EncodeLosslessUtf8(text);
  CheckLength(bytes.size());
  KeyCycle cycle(key);
  QString result(bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (!pump.runPendingEvents()) return std::nullopt;
    const int c = static_cast<unsigned char>(bytes[i]);
    result[i] = QChar(ScrambledCode(c, cycle.next()));
  }
  return result;
}

std::optional<QString> UnscrambleText(EventPump& pump, const QString& text, const QString& key) {
  CheckLength(text.size());
  KeyCycle cycle(key);
  QByteArray bytes(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!pump.runPendingEvents()) return std::nullopt;
    const int unit = text[i].unicode();
    // Any code above 255 is shifted as 63.
    const int c = unit > kHighestCode ? kUnrepresentable : unit;
    bytes[i] = static_cast<char>(UnscrambledCode(c, cycle.next()));
  }
  return DecodeLosslessUtf8(bytes);
}

}  // namespace quillorn
