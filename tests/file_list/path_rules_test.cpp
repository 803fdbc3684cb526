#include <gtest/gtest.h>

#include "file_list/path_rules.h"
#include "platform/code_page.h"

namespace quillorn {
namespace {

TEST(NormalizePath, EveryPairOfSeparatorsBecomesOneFromTheLeft) {
  const std::pair<QString, QString> cases[] = {
      {"/home/user/a.txt", "/home/user/a.txt"},
      {"//home/a.txt", "/home/a.txt"},          // a scan of "/" joins "/" and "/home"
      {"/home//a.txt", "/home/a.txt"},
      {"/home///a.txt", "/home//a.txt"},        // no overlap: three give two
      {"////a", "//a"},
      {"/", "/"},
      {"//", "/"},
      {"relative//name", "relative/name"},
      {"", ""},
  };
  for (const auto& [path, cleaned] : cases)
    EXPECT_EQ(NormalizePath(path), cleaned) << path.toStdString();
}

TEST(HasUnsafeChars, ControlCharactersQuestionMarksAndUnrepresentableOnesAreUnsafe) {
  const std::pair<QString, bool> cases[] = {
      {"", false},
      {"Reports 2021", false},
      {"~tilde & [brackets] ~", false},
      {QStringView(u"\u00e9t\u00e9").toString(), false},    // Latin-1 letters
      {QStringView(u"\u0434\u043e\u043a").toString(), false},  // Cyrillic
      {QString::fromUtf8("\xF0\x9F\x98\x80"), false},     // emoji, a surrogate pair
      {QStringView(u"\u00a0\u00ff").toString(), false},   // 160 and 255 are printable
      {"tab\there", true},
      {QString(QChar(31)), true},
      {QString(QChar(127)), true},
      {QString(QChar(0x80)), true},
      {QString(QChar(0x9f)), true},
      {"why?", true},
      {DecodeLosslessUtf8("bad\xff"), true},                       // raw byte of invalid UTF-8
      {QStringView(u"a\xD800").toString(), true},          // unpaired high surrogate
      {QStringView(u"\xDC41z").toString(), true},          // unpaired low surrogate
  };
  for (const auto& [name, unsafe] : cases)
    EXPECT_EQ(HasUnsafeChars(name), unsafe) << name.toStdString();
}

}  // namespace
}  // namespace quillorn
