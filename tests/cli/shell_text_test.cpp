// What the command line tells apart by a file's bytes or shows of a name:
// binary files, and names quoted so that every line stays one line.

#include <gtest/gtest.h>

#include "cli/binary_files.h"
#include "cli/quoted_name.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "support/temp_files.h"

namespace quillorn {
namespace {

using namespace std::string_literals;

TEST(LooksBinaryTest, ANulByteNearTheStartMakesABinaryFileUnlessItIsUtf16) {
  const std::string far_nul = std::string(kBinarySniffSize, 'a') + '\0';
  struct Case {
    std::string bytes;
    bool binary;
  };
  const Case cases[] = {
      {"", false},
      {"plain text\n", false},
      {"\x1f\x8b\x08\x00"s, true},  // gzip
      {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, true},
      {"text\0"s, true},
      {"\xff\xfeh\0i\0"s, false},  // UTF-16, little-endian
      {"\xfe\xff\0h\0i"s, false},  // and big-endian
      {"\xef\xbb\xbfh\0i"s, true},  // a UTF-8 mark says nothing of NULs
      {far_nul, false},              // beyond what is looked at
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QByteArray::fromStdString(c.bytes).toHex(' ').left(40).toStdString());
    EXPECT_EQ(LooksBinary(QByteArray::fromStdString(c.bytes)), c.binary);
  }
}

TEST(LooksBinaryTest, AFileIsJudgedByItsBeginningAndOneThatCannotBeReadIsLeftToTheRun) {
  testing::TempFolder folder;
  const QString binary = folder.write("data.bin", QByteArray("ab\0cd", 5));
  const QString text = folder.write("notes.txt", "notes");
  EXPECT_TRUE(FileLooksBinary(RealFileSystem(), binary));
  EXPECT_FALSE(FileLooksBinary(RealFileSystem(), text));
  EXPECT_FALSE(FileLooksBinary(RealFileSystem(), folder.file("gone")));
  EXPECT_FALSE(FileLooksBinary(RealFileSystem(), folder.path()));
}

TEST(QuotedNameTest, OnlyNamesThatNeedItAreQuotedAndQuotedOnesReadBackInTheShell) {
  struct Case {
    QByteArray name;
    QString shown;
  };
  const Case cases[] = {
      {"/in/plain name.txt", "/in/plain name.txt"},
      {"/in/caf\xc3\xa9 'quoted'\\.txt", "/in/caf\u00e9 'quoted'\\.txt"},
      {"/in/two\nlines", "$'/in/two\\nlines'"},
      {"tab\there\r", "$'tab\\there\\r'"},
      {"esc\x1b[31m", "$'esc\\x1B[31m'"},
      {"del\x7f", "$'del\\x7F'"},
      {"c1\xc2\x9b", "$'c1\\xC2\\x9B'"},  // a C1 control, which terminals obey too
      {"raw\xff", "$'raw\\xFF'"},         // no UTF-8
      {"it's\n\\", "$'it\\'s\\n\\\\'"},
      // A name that looks quoted is quoted, so no two names print alike.
      {"$'x'", "$'$\\'x\\''"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toHex(' ').toStdString());
    EXPECT_EQ(QuotedName(DecodeLosslessUtf8(c.name)), c.shown);
  }
}

}  // namespace
}  // namespace quillorn
