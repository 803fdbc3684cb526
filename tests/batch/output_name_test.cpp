/*
 * Checks how output names are made: the last extension gives way to ".txt", a name with no dot
 * fails while a separate function still names its output, and a file name is the part after the
 * last slash.
 */
#include <gtest/gtest.h>

#include "batch/output_name.h"
#include "platform/failure.h"

namespace quillorn {
namespace {

TEST(OutputNameFor, ReplacesTheLastExtensionByTxt) {
  // Only the last dot counts, so "a.b.c" keeps "a.b", and ".profile" becomes ".txt" because its
  // leading dot starts the extension.
  const std::pair<QString, QString> cases[] = {
      {"report.doc", "report.txt"}, {"a.b.c", "a.b.txt"},     {"notes.", "notes.txt"},
      {".profile", ".txt"},         {"list.txt", "list.txt"}, {"ü.ä", "ü.txt"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(OutputNameFor(name), expected) << name.toStdString();
}

TEST(OutputNameFor, NameWithoutDotFailsAndHasItsOwnOutputName) {
  try {
    OutputNameFor(QStringLiteral("README"));
    // Reached only when no Failure was thrown.
    FAIL() << "expected a failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.description(), QStringLiteral("File name has no extension"));
  }
  EXPECT_EQ(OutputNameWithoutExtension(QStringLiteral("README")), QStringLiteral("README.txt"));
}

TEST(FileNameOf, TakesThePartAfterTheLastSlash) {
  EXPECT_EQ(FileNameOf(QStringLiteral("/home/u/a.txt")), QStringLiteral("a.txt"));
  EXPECT_EQ(FileNameOf(QStringLiteral("a.txt")), QStringLiteral("a.txt"));
  // A path ending in a slash has nothing after it, so its name is empty.
  EXPECT_EQ(FileNameOf(QStringLiteral("/home/u/")), QString());
}

}  // namespace
}  // namespace quillorn
