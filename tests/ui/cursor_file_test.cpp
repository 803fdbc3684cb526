/*
 * Tests CursorFromFile on a 32 x 32 cursor file built by CursorFileBytes. The hot spot comes from
 * the file's header, a hot spot past the picture is clamped to its edge, and empty, non-cursor or
 * truncated bytes throw Failure.
 */
#include <gtest/gtest.h>

#include "platform/failure.h"
#include "tests/ui/cursor_test_file.h"
#include "ui/cursor_file.h"

namespace quillorn::testing {
namespace {

TEST(CursorFileTest, HotSpotComesFromTheFileHeader) {
  const QCursor cursor = CursorFromFile(CursorFileBytes(9, 3));
  EXPECT_EQ(cursor.hotSpot(), QPoint(9, 3));
  EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
}

TEST(CursorFileTest, HotSpotOutsideThePictureIsKeptOnItsEdge) {
  // Both 500 and 40 lie past the last pixel, 31, so each coordinate is clamped to 31.
  EXPECT_EQ(CursorFromFile(CursorFileBytes(500, 40)).hotSpot(), QPoint(31, 31));
}

TEST(CursorFileTest, BytesThatHoldNoCursorFail) {
  // The third input is the first 30 bytes of a real cursor file, which cuts it short.
  for (const QByteArray& bytes : {QByteArray(), QByteArray("not a cursor at all"),
                                  CursorFileBytes(0, 0).left(30)})
    EXPECT_THROW(CursorFromFile(bytes), Failure) << bytes.size() << " bytes";
}

}  // namespace
}  // namespace quillorn::testing
