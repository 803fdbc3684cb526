#include <gtest/gtest.h>

#include <random>

#include "platform/code_page.h"

namespace quillorn {
namespace {

TEST(CodePage, DecodesValidUtf8AndKeepsEveryOtherByteAsARawUnit) {
  const std::pair<QByteArray, QString> cases[] = {
      {"plain ascii", QStringLiteral("plain ascii")},
      {"\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80", QStringView(u"ä€😀").toString()},
      {"\x80", QStringView(u"\xDC80").toString()},
      {"\xc3(", QStringView(u"\xDCC3(").toString()},            // truncated sequence
      {"\xc0\xaf", QStringView(u"\xDCC0\xDCAF").toString()},    // overlong
      {"\xed\xa0\x80", QStringView(u"\xDCED\xDCA0\xDC80").toString()},  // encoded surrogate
      {"\xf4\x90\x80\x80", QStringView(u"\xDCF4\xDC90\xDC80\xDC80").toString()},  // above U+10FFFF
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(DecodeAnsi(bytes), text) << bytes.toHex().toStdString();
    EXPECT_EQ(EncodeAnsi(text), bytes) << bytes.toHex().toStdString();
  }
}

TEST(CodePage, UnpairedSurrogatesThatAreNoRawBytesEncodeAsQuestionMarks) {
  EXPECT_EQ(EncodeAnsi(QStringView(u"a\xD800" "b").toString()), QByteArray("a?b"));
  EXPECT_EQ(EncodeAnsi(QStringView(u"\xDC41").toString()), QByteArray("?"));
}

TEST(CodePage, AnyBytesRoundTrip) {
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    QByteArray bytes(int(random() % 40), Qt::Uninitialized);
    // Bias towards bytes that form or break multi-byte sequences.
    for (char& b : bytes) b = char(random() % 2 ? 0x80 + random() % 0x80 : random() % 256);
    ASSERT_EQ(EncodeAnsi(DecodeAnsi(bytes)), bytes) << bytes.toHex().toStdString();
  }
}

TEST(CodePage, Utf16LeKeepsAnOddLastByte) {
  EXPECT_EQ(DecodeUtf16Le(QByteArray("a\0b", 3)), QStringView(u"a\xDC62").toString());
}

TEST(CodePage, CleanTextHasNoLoneSurrogates) {
  EXPECT_TRUE(EncodesAsCleanUtf8(QStringView(u"ä😀").toString()));
  EXPECT_FALSE(EncodesAsCleanUtf8(QStringView(u"\xDC80").toString()));
  EXPECT_FALSE(EncodesAsCleanUtf8(QStringView(u"a\xD800").toString()));
}

}  // namespace
}  // namespace quillorn
