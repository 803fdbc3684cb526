#include <gtest/gtest.h>

#include "platform/application_title.h"

namespace quillorn::testing {
namespace {

struct TitleCase {
  const char* product;
  const char* expected;
};

class ApplicationTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, CutsTheLastWordThenWordsUntilFortyCharactersFit) {
  EXPECT_EQ(DeriveApplicationTitle(GetParam().product), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Titles, ApplicationTitleTest,
    ::testing::Values(
        // No blank to cut at: used whole.
        TitleCase{"Quillorn", "Quillorn"},
        // The last word always goes.
        TitleCase{"Quillorn Text Adder", "Quillorn Text"},
        // Exactly 40 characters with blanks: still loses its last word.
        TitleCase{"Quillorn adds text to many files at once", "Quillorn adds text to many files at"},
        // 41 and more: words go until 40 fit.
        TitleCase{"Quillorn adds the same text to many files", "Quillorn adds the same text to many"},
        TitleCase{"Quillorn adds text to many files in one single run today",
                  "Quillorn adds text to many files in one"},
        // One long word left after the first cut is kept whole.
        TitleCase{"Quillornaddstexttomanyfilesatoncewithoutblanks x",
                  "Quillornaddstexttomanyfilesatoncewithoutblanks"}));

}  // namespace
}  // namespace quillorn::testing
