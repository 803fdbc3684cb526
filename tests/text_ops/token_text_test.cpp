// Sources in UTF-16 mode as tokens: what they are written as, and that
// their lone halves and odd last bytes are tokens no typed text can be.

#include "text_ops/token_text.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/code_page.h"
#include "text_ops/transformations.h"

namespace quillorn {
namespace {

QByteArray WrittenLe(const QByteArray& utf16) {
  return BytesOfTokens(DecodeUtf16Tokens(utf16, false));
}

// An odd last byte is no whole code unit; read and written back, it must come
// out as itself, whatever its value and whatever stands before it; a lone
// half is written as "?", whatever its value and wherever it stands.
TEST(Utf16Tokens, LoneHalvesAreQuestionMarksAndAnOddLastByteIsItself) {
  const std::pair<QByteArray, QByteArray> cases[] = {
      {QByteArray("a\0b", 3), "ab"},
      {QByteArray("\xff\xfe"
                  "A\0\n",
                  5),
       "\xef\xbb\xbf"
       "A\n"},
      {QByteArray("a\0\0", 3), QByteArray("a\0", 2)},
      {QByteArray("a\0\x80", 3), "a\x80"},
      {QByteArray("a\0\xff", 3), "a\xff"},
      {QByteArray("\xc3", 1), "\xc3"},
      // After a lone high half, which is written as "?".
      {QByteArray("\x3d\xd8\x80", 3), "?\x80"},
      {QByteArray("\x3d\xd8\xbf", 3), "?\xbf"},
      {QByteArray("\x3d\xd8\x41", 3), "?A"},
      // After a whole surrogate pair, which stays itself.
      {QByteArray("\x3d\xd8\x00\xde\x80", 5), "\xf0\x9f\x98\x80\x80"},
      // Low halves of the range that stands for raw bytes in the code page.
      {QByteArray("\x80\xdc", 2), "?"},
      {QByteArray("\xfe\xdc", 2), "?"},
      {QByteArray("\x00\xde\x3d\xd8", 4), "??"},  // low before high: no pair
      {QByteArray("\x3d\xd8\x3d\xd8\x00\xde", 6), "?\xf0\x9f\x98\x80"},
  };
  for (const auto& [utf16, written] : cases)
    EXPECT_EQ(WrittenLe(utf16).toHex(' '), written.toHex(' ')) << utf16.toHex().toStdString();
}

TEST(Utf16Tokens, BigEndianUnitsAreReadHighByteFirst) {
  EXPECT_EQ(BytesOfTokens(DecodeUtf16Tokens(QByteArray("\xfe\xff\0a\0b", 6), true)),
            QByteArray("\xef\xbb\xbf"
                       "ab"));
  EXPECT_EQ(BytesOfTokens(DecodeUtf16Tokens(QByteArray("\xd8\x3d\xde\x00\xdc\x80\x41", 7), true)),
            QByteArray("\xf0\x9f\x98\x80?\x41"));
}

// Nothing typed, however its bytes read, is a lone half or an odd byte, so
// neither is ever matched; and the two never pair with anything.
TEST(Utf16Tokens, LoneHalvesAndOddBytesAreNoTokenATypedTextHas) {
  const TokenText lone = DecodeUtf16Tokens(QByteArray("\x3d\xd8\x80", 3), false);
  ASSERT_EQ(lone.size(), 2);
  EXPECT_EQ(lone.at(0), token::kLoneHalf);
  EXPECT_EQ(lone.at(1), token::kOddByte + 0x80);
  std::mt19937 random(5);
  for (int round = 0; round < 2000; ++round) {
    QByteArray typed(int(random() % 8), Qt::Uninitialized);
    for (char& b : typed) b = char(random() % 2 ? 0x80 + random() % 0x80 : random() % 256);
    const TokenText tokens = TokensOfBytes(typed);
    for (const Token t : tokens.view())
      ASSERT_LT(t, token::kLoneHalf) << typed.toHex().toStdString();
  }
}

TEST(Utf16Tokens, TypedBytesAreCharactersAndRawBytesAndWrittenBackUnchanged) {
  const TokenText typed = TokensOfBytes("a\xc3\xa9\x80\xf0\x9f\x92\x80\xed\xa0\x80");
  const std::u32string expected{U'a',
                                U'\u00e9',
                                token::kRawByte + 0x80,
                                U'\U0001F480',
                                token::kRawByte + 0xed,
                                token::kRawByte + 0xa0,
                                token::kRawByte + 0x80};
  EXPECT_EQ(typed.view(), expected);
  std::mt19937 random(9);
  for (int round = 0; round < 2000; ++round) {
    QByteArray bytes(int(random() % 40), Qt::Uninitialized);
    for (char& b : bytes) b = char(random() % 2 ? 0x80 + random() % 0x80 : random() % 256);
    ASSERT_EQ(BytesOfTokens(TokensOfBytes(bytes)), bytes) << bytes.toHex().toStdString();
  }
}

// A typed "?" finds a real question mark but not the one a lone half is
// written as; a lone half and an odd byte that a removal brings together
// stay two.
TEST(Utf16Tokens, RulesMatchNeitherLoneHalvesNorOddBytes) {
  const TokenText text = DecodeUtf16Tokens(QByteArray("?\0\x3d\xd8"
                                                      "a\0\x80",
                                                      7),
                                           false);
  EXPECT_EQ(CountOccurrences(text, TokensOfBytes("?")), 1);
  EXPECT_EQ(BytesOfTokens(ReplaceAll(text, TokensOfBytes("a"), TokenText())), QByteArray("??\x80"));
  EXPECT_EQ(CountOccurrences(text, TokensOfBytes("\x80")), 0);
  const TokenText odd_lf = DecodeUtf16Tokens(QByteArray("a\0\n", 3), false);
  EXPECT_EQ(BytesOfTokens(AddToLineStarts(odd_lf, TokensOfBytes(">"))), QByteArray(">a\n"));
}

}  // namespace
}  // namespace quillorn
