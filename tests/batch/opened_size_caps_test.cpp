// The look-ahead holds a source only when the file it opened, not the one
// listed at the start of the run, is within its caps.

#include <cstdio>

#include "batch/read_ahead_fixture.h"

namespace quillorn::testing {
namespace {

class OpenedSizeCapsTest : public ReadAheadTest {};

// Past both the bytes one row may hold (8 MB) and all rows together (64 MB).
constexpr qint64 kBigSize = 96LL << 20;

// A sparse file: its size costs no disk space to make or to read.
QString SparseFile(const QString& path, qint64 size) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write("big") == 3 && file.resize(size) ? path
                                                                                        : QString();
}

TEST_F(OpenedSizeCapsTest, ASourceSwappedForABigFileAfterListingIsStreamedInItsTurn) {
  add("first.doc", "1\n");
  const QString source = add("swapped.doc", QByteArray(kPreparedSize, 'o'));
  const QString big = SparseFile(in.file("big.part"), kBigSize);
  ASSERT_FALSE(big.isEmpty());
  bool swapped = false;
  files.beforeWorkerOpens = [&](const QString& path) {
    if (path != source || swapped) return;
    swapped = true;
    std::rename(QFile::encodeName(big).constData(), QFile::encodeName(source).constData());
  };
  runChangingAtItsTurn(source, [] {});
  ASSERT_TRUE(swapped);
  EXPECT_EQ(files.bytesReadByWorkers(source), 0);
  EXPECT_EQ(files.bytesReadInTurn(source), kBigSize);
  EXPECT_EQ(QFileInfo(out.file("swapped.txt")).size(), kBigSize + 2);
  EXPECT_EQ(dialogs.messages(), QStringList({"Done."}));
}

}  // namespace
}  // namespace quillorn::testing
