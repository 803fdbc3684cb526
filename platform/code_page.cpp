/*
 * Converts between raw bytes and QString so that any byte string survives a round trip. Valid
 * UTF-8 decodes as usual, and each byte that begins no valid sequence becomes the single code unit
 * 0xDC00 plus that byte. Decoding copies ASCII runs in bulk and hands every other byte to
 * ValidSequence. Utf8SequenceAt and StartsCharacter reuse the same ValidSequence, so all of them
 * agree on what one character is. Encoding reverses the mapping and turns a raw-byte unit back
 * into its own byte.
 */
#include "platform/code_page.h"

#include <cstdint>
#include <cstring>

namespace quillorn {
namespace {

// Only bytes 0x80..0xFF ever become raw units, because every byte below 0x80 is copied as ASCII.
// Raw units therefore fall in 0xDC80..0xDCFF, the range IsRawByteUnit tests; for example, a stray
// byte 0xFF decodes to 0xDCFF.
constexpr char16_t kRawByteBase = 0xDC00;

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the valid UTF-8 sequence starting at p (at most `left` bytes
// available) and its code point, or 0 when no valid sequence starts there.
int ValidSequence(const unsigned char* p, qsizetype left, char32_t& code) {
  const unsigned char b0 = p[0];
  // Lead bytes 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms.
  // Each rejection returns 0, so the caller treats just the lead byte as raw and tries again at
  // the next byte.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    if (left < 2 || !IsContinuation(p[1])) return 0;
    code = (char32_t(b0 & 0x1F) << 6) | (p[1] & 0x3F);
    return 2;
  }
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (left < 3 || !IsContinuation(p[1]) || !IsContinuation(p[2])) return 0;
    code = (char32_t(b0 & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    if (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)) return 0;  // overlong or surrogate
    return 3;
  }
  // 0xF4 is the highest lead byte that can reach U+10FFFF; the range check below still rejects F4
  // 90 and above, and overlong forms below U+10000.
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (left < 4 || !IsContinuation(p[1]) || !IsContinuation(p[2]) || !IsContinuation(p[3]))
      return 0;
    code = (char32_t(b0 & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) |
           (char32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
    if (code < 0x10000 || code > 0x10FFFF) return 0;
    return 4;
  }
  return 0;
}

// Number of leading bytes below 0x80, eight at a time where possible.
qsizetype AsciiRun(const unsigned char* p, qsizetype n) {
  qsizetype i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    // A byte with its top bit set stops the word scan; the byte loop below then finds where in
    // those eight bytes the run ends.
    if (word & 0x8080808080808080ULL) break;
  }
  while (i < n && p[i] < 0x80) ++i;
  return i;
}

}  // namespace

QString DecodeLosslessUtf8(QByteArrayView bytes) {
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const qsizetype n = bytes.size();
  // UTF-16 never needs more code units than UTF-8 has bytes.
  QString text(n, Qt::Uninitialized);
  auto* out = reinterpret_cast<char16_t*>(text.data());
  qsizetype o = 0;
  qsizetype i = 0;
  while (i < n) {
    const qsizetype run = AsciiRun(in + i, n - i);
    for (qsizetype k = 0; k < run; ++k) out[o + k] = in[i + k];
    o += run;
    i += run;
    // Past the ASCII run the byte at i is 0x80 or above, so when no sequence starts there its raw
    // unit lands in 0xDC80..0xDCFF.
    if (i >= n) break;
    char32_t code = 0;
    const int length = ValidSequence(in + i, n - i, code);
    if (length == 0) {
      out[o++] = char16_t(kRawByteBase + in[i]);
      ++i;
    } else if (code >= 0x10000) {
      // A code point above U+FFFF becomes a surrogate pair: U+1F600 gives 0xD83D then 0xDE00. Four
      // bytes in yield two units out, so the output never outgrows n.
      out[o++] = char16_t(0xD800 + ((code - 0x10000) >> 10));
      out[o++] = char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
      i += length;
    } else {
      out[o++] = char16_t(code);
      i += length;
    }
  }
  // o never exceeds n, since no branch writes more units than the bytes it consumes.
  text.truncate(o);
  return text;
}

QByteArray EncodeLosslessUtf8(QStringView text) {
  const auto* in = reinterpret_cast<const char16_t*>(text.utf16());
  const qsizetype n = text.size();
  // Three bytes per code unit is the most any unit needs: a surrogate pair takes four bytes for
  // two units, and a raw unit takes one.
  QByteArray bytes(n * 3, Qt::Uninitialized);
  auto* out = reinterpret_cast<unsigned char*>(bytes.data());
  qsizetype o = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = in[i];
    if (u < 0x80) {
      out[o++] = static_cast<unsigned char>(u);
    } else if (u < 0x800) {
      out[o++] = static_cast<unsigned char>(0xC0 | (u >> 6));
      out[o++] = static_cast<unsigned char>(0x80 | (u & 0x3F));
    } else if (IsHighSurrogate(u) && i + 1 < n && IsLowSurrogate(in[i + 1])) {
      const char32_t code = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      out[o++] = static_cast<unsigned char>(0xF0 | (code >> 18));
      out[o++] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
      out[o++] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
      out[o++] = static_cast<unsigned char>(0x80 | (code & 0x3F));
      ++i;
    } else if (IsRawByteUnit(u)) {
      out[o++] = static_cast<unsigned char>(u - kRawByteBase);
    } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
      // Any other unpaired surrogate has no byte form, so it becomes a question mark.
      out[o++] = '?';
    } else {
      out[o++] = static_cast<unsigned char>(0xE0 | (u >> 12));
      out[o++] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
      out[o++] = static_cast<unsigned char>(0x80 | (u & 0x3F));
    }
  }
  bytes.truncate(o);
  return bytes;
}

bool EncodesAsCleanUtf8(QStringView text) {
  const auto* in = reinterpret_cast<const char16_t*>(text.utf16());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = in[i];
    // Raw-byte units are low surrogates, so they make the text unclean here just as unpaired
    // surrogates do.
    if (IsHighSurrogate(u)) {
      if (i + 1 >= n || !IsLowSurrogate(in[i + 1])) return false;
      ++i;
    } else if (IsLowSurrogate(u)) {
      return false;
    }
  }
  return true;
}

int Utf8SequenceAt(QByteArrayView bytes, qsizetype at, char32_t& code) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
  // The byte at at is read, so at must lie inside bytes; a byte below 0x80 is handled here because
  // ValidSequence returns 0 for it.
  if (p[0] < 0x80) {
    code = p[0];
    return 1;
  }
  return ValidSequence(p, bytes.size() - at, code);
}

bool StartsCharacter(QByteArrayView bytes, qsizetype at) {
  // Either end of the bytes counts as a boundary.
  if (at <= 0 || at >= bytes.size()) return true;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  if (!IsContinuation(p[at])) return true;
  // Only the nearest byte before that is no continuation can begin a
  // sequence that reaches at; a sequence is at most four bytes long.
  for (qsizetype back = 1; back <= 3 && back <= at; ++back) {
    if (IsContinuation(p[at - back])) continue;
    char32_t code = 0;
    // at lies inside a sequence only when the sequence starting back bytes earlier is valid and
    // longer than back. With E2 82 AC and at on AC, back is 2 and the length 3 exceeds it, so the
    // result is false.
    return ValidSequence(p + at - back, bytes.size() - (at - back), code) <= back;
  }
  // Three continuation bytes just before at, or continuation bytes reaching the start, leave no
  // lead byte that could cover at.
  return true;
}

bool IsRawByteUnit(char16_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; }

}  // namespace quillorn
