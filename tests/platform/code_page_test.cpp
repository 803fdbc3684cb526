/*
 * Tests a lossless UTF-8 codec in which valid sequences decode to their characters and every byte
 * of an invalid sequence becomes one unit 0xDC00 plus that byte, for example 0x80 becomes U+DC80.
 * Encoding turns such units back into the same bytes, so any byte string round-trips. The tests
 * also cover StartsCharacter, which says where a character may begin, and EncodesAsCleanUtf8,
 * which is false for text holding lone surrogates.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/code_page.h"

namespace quillorn {
namespace {

TEST(CodePage, DecodesValidUtf8AndKeepsEveryOtherByteAsARawUnit) {
  // Each invalid sequence is split into per-byte raw units rather than one replacement character,
  // including leading bytes that look valid on their own.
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
    // Both directions are checked for each case, and the bytes are printed in hex on failure
    // because they are not printable.
    EXPECT_EQ(DecodeLosslessUtf8(bytes), text) << bytes.toHex().toStdString();
    EXPECT_EQ(EncodeLosslessUtf8(text), bytes) << bytes.toHex().toStdString();
  }
}

// Only units from U+DC80 to U+DCFF stand for raw bytes. U+DC41 would be byte 0x41, which is plain
// ASCII and never stored raw, so it becomes a question mark just like the high surrogate U+D800.
TEST(CodePage, UnpairedSurrogatesThatAreNoRawBytesEncodeAsQuestionMarks) {
  EXPECT_EQ(EncodeLosslessUtf8(QStringView(u"a\xD800" "b").toString()), QByteArray("a?b"));
  EXPECT_EQ(EncodeLosslessUtf8(QStringView(u"\xDC41").toString()), QByteArray("?"));
}

TEST(CodePage, AnyBytesRoundTrip) {
  // The fixed seed makes every run test the same 2000 byte strings.
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    // Lengths range from 0 to 39 bytes, so the empty string is included.
    QByteArray bytes(int(random() % 40), Qt::Uninitialized);
    // Bias towards bytes that form or break multi-byte sequences.
    for (char& b : bytes) b = char(random() % 2 ? 0x80 + random() % 0x80 : random() % 256);
    ASSERT_EQ(EncodeLosslessUtf8(DecodeLosslessUtf8(bytes)), bytes) << bytes.toHex().toStdString();
  }
}

// Where a match may begin or end: never inside a valid multi-byte
// sequence, anywhere else, raw bytes included.
TEST(CodePage, CharacterEdgesAreNeverInsideAValidSequence) {
  // The test asks whether a character may start at offset at in bytes, and edge is the expected
  // answer.
  struct Case {
    const char* what;
    QByteArray bytes;
    qsizetype at;
    bool edge;
  };
  // Only the bytes of a sequence that decodes as valid count as inside one. Each byte of a
  // truncated, overlong or surrogate form is its own raw unit, so any offset within such a form is
  // an edge.
  const Case cases[] = {
      {"start", "\xc3\xa9", 0, true},
      {"end", "\xc3\xa9", 2, true},
      {"inside a two-byte character", "\xc3\xa9", 1, false},
      {"inside a four-byte character, last byte", "\xf0\x9f\x92\x80", 3, false},
      {"inside a four-byte character, second byte", "\xf0\x9f\x92\x80", 1, false},
      {"after a four-byte character", "\xf0\x9f\x92\x80\x80", 4, true},
      {"a continuation byte on its own", "a\x80", 1, true},
      {"after a truncated sequence", "\xe2\x82x", 2, true},
      {"inside a truncated sequence's bytes", "\xe2\x82\x80", 2, false},
      {"an encoded surrogate is raw bytes", "\xed\xa0\x80", 1, true},
      {"an overlong form is raw bytes", "\xc0\xaf", 1, true},
      {"continuations beyond a sequence's length", "\xc3\xa9\xa9", 2, true},
  };
  for (const Case& c : cases) EXPECT_EQ(StartsCharacter(c.bytes, c.at), c.edge) << c.what;
}

// Raw-byte units and unpaired high surrogates both make text unclean, because neither encodes as
// plain UTF-8.
TEST(CodePage, CleanTextHasNoLoneSurrogates) {
  EXPECT_TRUE(EncodesAsCleanUtf8(QStringView(u"ä😀").toString()));
  EXPECT_FALSE(EncodesAsCleanUtf8(QStringView(u"\xDC80").toString()));
  EXPECT_FALSE(EncodesAsCleanUtf8(QStringView(u"a\xD800").toString()));
}

}  // namespace
}  // namespace quillorn
