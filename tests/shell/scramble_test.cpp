/*
 * Tests ScrambleText and UnscrambleText. They take the text's UTF-8 bytes, shift each byte by the
 * next letter of a repeating key, and keep every result among characters 1 to 255. While they loop
 * they pump events through the ScriptedEventPump, and they return no value once the window is
 * closed. The helpers turn that no-value outcome into a placeholder, and Byte and Codes build the
 * exact texts expected.
 */
#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "platform/failure.h"
#include "shell/scramble.h"
#include "support/test_platform.h"

namespace quillorn {
namespace {

class ScrambleTest : public ::testing::Test {
 protected:
  testing::ScriptedEventPump pump;

  QString scramble(const QString& text, const QString& key = kScrambleKey) {
    return ScrambleText(pump, text, key).value_or("<window closed>");
  }
  QString unscramble(const QString& text, const QString& key = kScrambleKey) {
    return UnscrambleText(pump, text, key).value_or("<window closed>");
  }
};

// A character standing for the single byte b, whatever b is.
QString Byte(int b) { return DecodeLosslessUtf8(QByteArray(1, char(b))); }

// The text of the characters with these codes.
QString Codes(std::initializer_list<int> codes) {
  QString text;
  for (const int code : codes) text.append(QChar(code));
  return text;
}

TEST_F(ScrambleTest, EachByteIsShiftedByTheNextKeyLetterWrappingAt255) {
  const std::pair<QString, QString> cases[] = {
      {"a", Codes({97 + 98})},                       // 'a' + 'b'
      {"aaa", Codes({97 + 98, 97 + 114, 97 + 98})},  // the key "br" repeats
      {Byte(158), Codes({1})},                       // 158 + 98 = 256 gives 1
      {Byte(157), Codes({255})},                     // 255 stays 255
      {Byte(255), Codes({255 + 98 - 255})},
      {QStringView(u"\u00e9").toString(), Codes({0xc3 + 98 - 255, 0xa9 + 114 - 255})},  // two bytes
      {"", ""},
  };
  for (const auto& [text, scrambled] : cases) {
    // Every case is checked both ways: scrambling gives the expected text, and unscrambling it
    // gives the input back.
    EXPECT_EQ(scramble(text, "br"), scrambled) << text.toStdString();
    EXPECT_EQ(unscramble(scrambled, "br"), text) << text.toStdString();
  }
}

// Non-Latin letters, a four-byte emoji, bytes that are not valid UTF-8 (kept by
// DecodeLosslessUtf8) and control characters must all round-trip, and each scrambled character
// must fall within 1 to 255.
TEST_F(ScrambleTest, AnyPathRoundTripsThroughCharactersUpToU00FF) {
  const QString paths[] = {
      "/opt/Quillorn/Samples/a.txt|/opt/Quillorn/Samples/b.txt",
      QStringView(u"/home/\u0434\u043e\u043c/\u00e9t\u00e9 \u6587.txt").toString(),
      QString::fromUtf8("/tmp/\xF0\x9F\x98\x80|x||y"),
      DecodeLosslessUtf8("/srv/caf\xe9/\xff\xfe\x80.txt"),
      QString("tab\there") + QChar(1) + QChar(127),
  };
  for (const QString& path : paths) {
    const QString scrambled = scramble(path);
    for (const QChar c : scrambled) ASSERT_TRUE(c.unicode() >= 1 && c.unicode() <= 255);
    EXPECT_EQ(unscramble(scrambled), path) << path.toStdString();
  }
}

TEST_F(ScrambleTest, TextsLongerThan32767BytesOverflowBeforeAnyCharacter) {
  // 32767 single-byte characters fit and give exactly one scrambled character each. The count is
  // reset afterwards so the overflow calls can be shown not to pump.
  EXPECT_EQ(scramble(QString(32767, u'a')).size(), 32767);
  pump.calls = 0;
  const QString too_long[] = {QString(32768, u'a'), QString(16384, QChar(0xe9))};
  for (const QString& text : too_long) {
    try {
      (void)ScrambleText(pump, text, kScrambleKey);
      ADD_FAILURE() << "scrambled " << text.size() << " characters";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.kind(), FailureKind::Overflow);
    }
  }
  EXPECT_THROW((void)UnscrambleText(pump, QString(32768, QChar(1)), kScrambleKey), Failure);
  // No pump call happened in these three calls, so the length check runs before the loop.
  EXPECT_EQ(pump.calls, 0);
}

TEST_F(ScrambleTest, ClosingTheWindowStopsTheLoop) {
  // The pump is told the 1-based number of each call. Closing on the third call must stop the
  // loop, with no later pump call.
  pump.onPump = [&](int call) {
    if (call == 3) pump.markWindowClosed();
  };
  EXPECT_FALSE(ScrambleText(pump, "abcdef", kScrambleKey).has_value());
  EXPECT_EQ(pump.calls, 3);
}

}  // namespace
}  // namespace quillorn
