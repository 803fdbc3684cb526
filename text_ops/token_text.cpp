/*
 * Converts between bytes and token strings. DecodeUtf16Tokens reads a UTF-16 file's code units,
 * joining surrogate pairs into code points and marking lone halves and an odd last byte with
 * special tokens. TokensOfBytes turns code-page bytes into characters or raw-byte tokens.
 * BytesOfTokens writes tokens back as bytes, sizing the result first.
 */
#include "text_ops/token_text.h"

#include "platform/code_page.h"

namespace quillorn {
namespace {

bool IsHighHalf(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowHalf(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

char16_t UnitAt(const unsigned char* p, bool big_endian) {
  // Big-endian takes the first byte as the high one: bytes FE FF give 0xFEFF, read little-endian
  // they give 0xFFFE.
  return big_endian ? char16_t(p[0] << 8 | p[1]) : char16_t(p[0] | p[1] << 8);
}

void AppendUtf8(QByteArray& out, char32_t code) {
  if (code < 0x80) {
    out.append(char(code));
  } else if (code < 0x800) {
    out.append(char(0xC0 | (code >> 6)));
    out.append(char(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.append(char(0xE0 | (code >> 12)));
    out.append(char(0x80 | ((code >> 6) & 0x3F)));
    out.append(char(0x80 | (code & 0x3F)));
  } else {
    out.append(char(0xF0 | (code >> 18)));
    out.append(char(0x80 | ((code >> 12) & 0x3F)));
    out.append(char(0x80 | ((code >> 6) & 0x3F)));
    out.append(char(0x80 | (code & 0x3F)));
  }
}

// Lone-half and odd-byte tokens lie above kRawByte, so each counts one byte, matching what
// BytesOfTokens appends for them.
qsizetype Utf8Length(Token token) {
  if (token >= token::kRawByte) return 1;  // a raw byte, a lone half's "?", an odd byte
  return token < 0x80 ? 1 : token < 0x800 ? 2 : token < 0x10000 ? 3 : 4;
}

}  // namespace

TokenText DecodeUtf16Tokens(QByteArrayView bytes, bool big_endian) {
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const qsizetype units = bytes.size() / 2;
  std::u32string tokens;
  // A pair yields one token, so units plus one for an odd byte is an upper bound.
  tokens.reserve(size_t(units + bytes.size() % 2));
  for (qsizetype i = 0; i < units; ++i) {
    const char16_t u = UnitAt(in + 2 * i, big_endian);
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (IsHighHalf(u) && i + 1 < units && IsLowHalf(UnitAt(in + 2 * i + 2, big_endian))) {
      const char16_t low = UnitAt(in + 2 * ++i, big_endian);
      tokens.push_back(0x10000 + ((char32_t(u) - 0xD800) << 10) + (low - 0xDC00));
    } else if (IsHighHalf(u) || IsLowHalf(u)) {
      tokens.push_back(token::kLoneHalf);
    } else {
      tokens.push_back(u);
    }
  }
  if (bytes.size() % 2) tokens.push_back(token::kOddByte + in[bytes.size() - 1]);
  return TokenText(std::move(tokens));
}

TokenText TokensOfBytes(QByteArrayView bytes) {
  std::u32string tokens;
  tokens.reserve(size_t(bytes.size()));
  for (qsizetype at = 0; at < bytes.size();) {
    char32_t code = 0;
    const int length = Utf8SequenceAt(bytes, at, code);
    // A length of zero means no valid sequence starts here, so only this byte is consumed.
    tokens.push_back(length ? code : token::kRawByte + static_cast<unsigned char>(bytes[at]));
    at += length ? length : 1;
  }
  return TokenText(std::move(tokens));
}

QByteArray BytesOfTokens(const TokenText& text) {
  // Sized first, so a large result is held once as tokens and once as bytes.
  qsizetype size = 0;
  for (const Token token : text.view()) size += Utf8Length(token);
  QByteArray out;
  out.reserve(size);
  for (const Token token : text.view()) {
    // kLoneHalf and kOddByte both exceed kRawByte, so they must be tested before the raw-byte
    // branch.
    if (token == token::kLoneHalf)
      out.append('?');
    else if (token >= token::kOddByte)
      out.append(char(token - token::kOddByte));
    else if (token >= token::kRawByte)
      out.append(char(token - token::kRawByte));
    else
      AppendUtf8(out, token);
  }
  return out;
}

}  // namespace quillorn
