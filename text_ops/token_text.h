#pragma once

// A source read in UTF-16 mode, held whole as a string of tokens rather than
// of code units, so that what the file holds besides characters can never be
// taken for a character or for part of a typed text: a lone half of a
// surrogate pair (written as "?", yet never matched by a typed "?", and never
// paired with another half), and an odd last byte (written back as itself and
// never matched, removed or paired). Typed texts become tokens through their
// bytes in the code page, so a typed byte that is not valid UTF-8 matches
// only that same byte, never part of a character.

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <string>
#include <string_view>

namespace quillorn {

// A character's code point, or one of the values above U+10FFFF below.
using Token = char32_t;

namespace token {
// A byte of a typed text that is not valid UTF-8: kRawByte + the byte.
inline constexpr Token kRawByte = 0x110000;
// Any lone half of a surrogate pair from a source.
inline constexpr Token kLoneHalf = 0x110100;
// A source's odd last byte: kOddByte + the byte.
inline constexpr Token kOddByte = 0x110200;
}  // namespace token

// A string of tokens with the few members the text rules use
// (text_ops/transformations.h), named as QString and QByteArray name them.
class TokenText {
 public:
  TokenText() = default;
  TokenText(qsizetype count, Token token) : tokens_(size_t(count), token) {}
  TokenText(qsizetype size, Qt::Initialization) : tokens_(size_t(size), Token()) {}
  explicit TokenText(std::u32string tokens) : tokens_(std::move(tokens)) {}

  qsizetype size() const { return qsizetype(tokens_.size()); }
  bool isEmpty() const { return tokens_.empty(); }
  const Token* constData() const { return tokens_.data(); }
  Token* data() { return tokens_.data(); }
  Token at(qsizetype i) const { return tokens_[size_t(i)]; }
  std::u32string_view view() const { return tokens_; }
  qsizetype indexOf(Token token) const { return find(TokenText(1, token), 0); }
  // Position of needle (not empty) at or after from, or -1.
  qsizetype find(const TokenText& needle, qsizetype from) const {
    const size_t at = tokens_.find(needle.tokens_, size_t(from));
    return at == std::u32string::npos ? -1 : qsizetype(at);
  }
  void prepend(Token token) { tokens_.insert(tokens_.begin(), token); }

  friend TokenText operator+(const TokenText& a, const TokenText& b) {
    return TokenText(a.tokens_ + b.tokens_);
  }
  bool operator==(const TokenText&) const = default;

 private:
  std::u32string tokens_;
};

// The code units of a file read in UTF-16 mode (little-endian, or big-endian
// when big_endian), a byte-order mark kept as U+FEFF. A pair of halves is
// one character; a half without its partner is token::kLoneHalf; a last
// byte without a partner is token::kOddByte + that byte.
TokenText DecodeUtf16Tokens(QByteArrayView bytes, bool big_endian);

// Bytes in the code page as tokens: each valid UTF-8 sequence its
// character, each other byte token::kRawByte + that byte.
TokenText TokensOfBytes(QByteArrayView bytes);

// The bytes tokens are written as: characters in UTF-8, a raw or odd byte as
// itself, a lone half as "?".
QByteArray BytesOfTokens(const TokenText& text);

}  // namespace quillorn
