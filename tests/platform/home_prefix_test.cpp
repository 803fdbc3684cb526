/*
 * Tests ExpandHomePrefix, which replaces a leading "~" standing alone or followed by a slash with
 * the given home folder and leaves any other text unchanged.
 */
#include <gtest/gtest.h>

#include "platform/home_prefix.h"

namespace quillorn {
namespace {

TEST(HomePrefixTest, ALeadingTildeIsHomeAsTheShellReadsIt) {
  // "~//out" and a home ending in "/" both show that slashes at the join are not doubled, and a
  // root home gives "/out".
  const struct {
    const char* typed;
    const char* home;
    const char* folder;
  } cases[] = {
      {"~", "/home/ann", "/home/ann"},
      {"~/", "/home/ann", "/home/ann/"},
      {"~/out", "/home/ann", "/home/ann/out"},
      {"~/out/", "/home/ann/", "/home/ann/out/"},
      {"~//out", "/home/ann", "/home/ann/out"},
      {"~/out", "/", "/out"},
      {"~bob/out", "/home/ann", "~bob/out"},  // another user's home is not guessed
      {"~out", "/home/ann", "~out"},
      {"/tmp/~/out", "/home/ann", "/tmp/~/out"},
      {" ~/out", "/home/ann", " ~/out"},
      {"", "/home/ann", ""},
      {"~/out", "", "~/out"},  // no home known: taken as typed
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExpandHomePrefix(QString::fromUtf8(c.typed), QString::fromUtf8(c.home)),
              QString::fromUtf8(c.folder))
        << c.typed << " with home " << c.home;
}

}  // namespace
}  // namespace quillorn
