// Sources held whole: the refusal's arithmetic, and under a real
// address-space limit, that what the refusal lets through fits and that
// what it refuses is refused before it is read.

#include "platform/whole_text_memory.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "platform/failure.h"
#include "platform/real_file_system.h"
#include "support/process_memory.h"
#include "support/temp_files.h"
#include "text_ops/operations.h"

namespace quillorn {
namespace {

using testing::TempFolder;

constexpr qint64 kGiB = 1LL << 30;

TEST(WholeTextBudget, EveryCopyOfTheLargestFileFitsInTheRoom) {
  struct Case {
    const char* what;
    qint64 physical;
    std::optional<qint64> addressSpaceLeft;
    qint64 largest;
  };
  const Case cases[] = {
      {"no limit: half the physical memory", 28 * kGiB, std::nullopt, 2 * kGiB},
      {"a limit tighter than half the memory", 64 * kGiB, 7 * kGiB, kGiB},
      {"a limit looser than half the memory", 14 * kGiB, 100 * kGiB, kGiB},
      {"room for seven bytes less one", 64 * kGiB, 7 * kGiB - 1, kGiB - 1},
      {"a limit already passed", 16 * kGiB, -kGiB, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LargestFileToHold(c.physical, c.addressSpaceLeft), c.largest) << c.what;
}

#if !defined(QUILLORN_UNDER_ASAN)

// Room left in the address space while a test runs: large enough that the
// big buffers are mapped on their own, not carved from the heap.
constexpr qint64 kRoomLeft = 512LL << 20;

// A file of size bytes that begins with start and is zeros after it; a
// sparse file costs no disk space.
QString SparseFile(const TempFolder& folder, const QByteArray& start, qint64 size) {
  const QString path = folder.file("source.doc");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(start) != start.size() || !file.resize(size))
    return {};
  return path;
}

// A text that does not encode as clean UTF-8 (a lone surrogate), so that
// a source in the code page is decoded rather than streamed.
QString NotCleanUtf8(const char* text) { return QString::fromLatin1(text) + QChar(0xD800); }

struct WholeTextCase {
  const char* what;
  QByteArray start;
  QString added;
};

// Each way a source is held whole, with a file as large as the refusal lets
// through: nothing runs out of memory on the way.
TEST(MemoryLimit, AFileTheRefusalLetsThroughIsProcessed) {
  const WholeTextCase cases[] = {
      {"code page, added text decoded", "a", NotCleanUtf8("> ")},
      {"UTF-16 mode", "\xff\xfe", QStringLiteral("> ")},
      {"UTF-16 mode, added text not clean UTF-8", "\xff\xfe", NotCleanUtf8("> ")},
  };
  for (const WholeTextCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const QString out = folder.file("out.txt");
    testing::AddressSpaceLimit limit(rlim_t(testing::AddressSpaceInUse() + kRoomLeft));
    // A little below the largest: the process's own use moves meanwhile.
    const qint64 size = LargestReadableFile() - (1 << 20);
    ASSERT_GT(size, 64LL << 20);
    const QString source = SparseFile(folder, c.start, size);
    ASSERT_FALSE(source.isEmpty());
    EXPECT_NO_THROW(ApplyOperation(RealFileSystem(), op::AddToLineStarts{c.added}, source, out));
    EXPECT_GT(QFileInfo(out).size(), size / 2);
  }
}

// A file that would fit four copies of itself but not every copy the
// decoded path makes is refused as out of memory before it is read: the
// resident memory does not grow by its size.
TEST(MemoryLimit, AFileThatWouldNotFitIsRefusedBeforeItIsRead) {
  TempFolder folder;
  const qint64 size = kRoomLeft / 5;
  const QString source = SparseFile(folder, "a", size);
  ASSERT_FALSE(source.isEmpty());
  const QString out = folder.file("out.txt");
  ASSERT_TRUE(testing::ResetPeakResident());
  const qint64 peak_before = testing::PeakResidentKb();
  {
    testing::AddressSpaceLimit limit(rlim_t(testing::AddressSpaceInUse() + kRoomLeft));
    try {
      ApplyOperation(RealFileSystem(), op::AddToLineStarts{NotCleanUtf8("> ")}, source, out);
      ADD_FAILURE() << "not refused";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.kind(), FailureKind::OutOfMemory);
    } catch (const std::bad_alloc&) {
      ADD_FAILURE() << "ran out of memory while holding it";
    }
  }
  EXPECT_LT((testing::PeakResidentKb() - peak_before) * 1024, size / 4);
  EXPECT_FALSE(QFileInfo::exists(out));
}

#endif

}  // namespace
}  // namespace quillorn
