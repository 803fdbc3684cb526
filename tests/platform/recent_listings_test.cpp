// A folder's listing from a scan's first pass is handed to its second pass
// once, under the folder's name however it is spelled at its end.

#include <dirent.h>
#include <gtest/gtest.h>

#include "platform/recent_listings.h"

namespace quillorn {
namespace {

TEST(RecentListingsTest, HandsAListingOutOnceForTheFolderItWasMadeFor) {
  RecentListings listings;
  ListedEntries entries;
  entries.add("a.txt", DT_REG);
  entries.add("link", DT_LNK);
  listings.keep(ListingKey("/data/docs/"), std::move(entries));
  EXPECT_FALSE(listings.take(ListingKey("/data")).has_value());
  const auto taken = listings.take(ListingKey("/data/docs//"));
  ASSERT_TRUE(taken.has_value());
  ASSERT_EQ(taken->size(), 2);
  EXPECT_STREQ(taken->nameAt(0), "a.txt");
  EXPECT_STREQ(taken->nameAt(1), "link");
  EXPECT_EQ(taken->typeAt(1), DT_LNK);
  EXPECT_FALSE(listings.take(ListingKey("/data/docs")).has_value());  // listed anew next time
  EXPECT_EQ(ListingKey("/"), "/");
}

}  // namespace
}  // namespace quillorn
