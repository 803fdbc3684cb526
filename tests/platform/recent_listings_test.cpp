// A folder's listing from a scan's first pass is handed to its second pass
// once, under the folder's name however it is spelled at its end.

#include <dirent.h>
#include <gtest/gtest.h>

#include "platform/recent_listings.h"

namespace quillorn {
namespace {

TEST(RecentListingsTest, HandsAListingOutOnceForTheFolderItWasMadeFor) {
  RecentListings listings;
  listings.keep(ListingKey("/data/docs/"), {{"a.txt", DT_REG}, {"link", DT_LNK}});
  EXPECT_FALSE(listings.take(ListingKey("/data")).has_value());
  const auto taken = listings.take(ListingKey("/data/docs//"));
  ASSERT_TRUE(taken.has_value());
  ASSERT_EQ(taken->size(), 2u);
  EXPECT_EQ((*taken)[1].name, "link");
  EXPECT_EQ((*taken)[1].type, DT_LNK);
  EXPECT_FALSE(listings.take(ListingKey("/data/docs")).has_value());  // listed anew next time
  EXPECT_EQ(ListingKey("/"), "/");
}

}  // namespace
}  // namespace quillorn
