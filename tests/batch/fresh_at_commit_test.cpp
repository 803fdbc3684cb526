// A row read and transformed ahead by a worker is written from that read
// only when its source is still the file that was read; a source changed
// in between is read again in its turn.

#include <unistd.h>

#include <QCryptographicHash>
#include <ostream>

#include "batch/read_ahead_fixture.h"
#include "platform/real_file_system.h"
#include "text_ops/operations.h"
#include "support/test_names.h"

namespace quillorn::testing {
namespace {

struct SourceChange {
  const char* what;
  std::function<void(const QString& source)> change;
  QByteArray written;  // the output the row's turn gives
};

const QByteArray kOld(kPreparedSize, 'o');
const QByteArray kNew(kPreparedSize, 'n');

void PrintTo(const SourceChange& change, std::ostream* out) { *out << change.what; }

// An output as a short line to compare: its size, start and digest.
std::string Summary(const QByteArray& bytes) {
  const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
  return QStringLiteral("%1 bytes \"%2...\" sha1 %3")
      .arg(bytes.size())
      .arg(QString::fromLatin1(bytes.left(4)), QString::fromLatin1(digest))
      .toStdString();
}

void Overwrite(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode) {
  QFile file(path);
  ASSERT_TRUE(file.open(mode));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

const SourceChange kChanges[] = {
    {"written over in place, same size",
     [](const QString& source) { Overwrite(source, kNew, QIODevice::ReadWrite); },
     "> " + kNew},
    {"replaced by a rename",
     [](const QString& source) {
       const QString next = source + QStringLiteral(".next");
       Overwrite(next, kNew, QIODevice::WriteOnly);
       ASSERT_EQ(::rename(QFile::encodeName(next).constData(), QFile::encodeName(source).constData()), 0);
     },
     "> " + kNew},
    {"appended to",
     [](const QString& source) { Overwrite(source, "more", QIODevice::Append); },
     "> " + kOld + "more"},
    // As in any run: a source gone before its turn reads as the empty text.
    {"deleted", [](const QString& source) { ASSERT_TRUE(QFile::remove(source)); }, "> "},
};

class ChangedSourceTest : public ReadAheadTest, public ::testing::WithParamInterface<SourceChange> {};

TEST_P(ChangedSourceTest, IsReadAgainInItsTurn) {
  add("first.doc", "1\n");
  const QString source = add("changing.doc", kOld);
  add("after.doc", kOld);
  runChangingAtItsTurn(source, [&] { GetParam().change(source); });
  EXPECT_EQ(Summary(TempFolder::read(out.file("changing.txt"))), Summary(GetParam().written));
  EXPECT_EQ(Summary(TempFolder::read(out.file("after.txt"))), Summary("> " + kOld));
  EXPECT_EQ(dialogs.messages(), QStringList({"Done."}));
}

// What reading ahead is for stays: a source left alone is read ahead only,
// in the code page (streamed) and in UTF-16 mode (held whole, after its
// first piece told its mode) alike, and written as its turn would have
// written it.
class LeftAloneTest : public ReadAheadTest, public ::testing::WithParamInterface<QByteArray> {};

TEST_P(LeftAloneTest, IsWrittenFromItsReadAhead) {
  add("first.doc", "1\n");
  const QString source = add("steady.doc", GetParam());
  TempFolder in_turn;
  ApplyOperation(RealFileSystem(), op::AddToLineStarts{"> "}, source, in_turn.file("steady.txt"));
  runChangingAtItsTurn(source, [] {});
  EXPECT_GE(files.bytesReadByWorkers(source), GetParam().size());
  EXPECT_EQ(files.bytesReadInTurn(source), 0);
  EXPECT_EQ(Summary(TempFolder::read(out.file("steady.txt"))),
            Summary(TempFolder::read(in_turn.file("steady.txt"))));
}

INSTANTIATE_TEST_SUITE_P(Modes, LeftAloneTest, ::testing::Values(kOld, "\xff\xfe" + kOld),
                         [](const auto& info) {
                           return std::string(info.param.startsWith('\xff') ? "utf16" : "code_page");
                         });

INSTANTIATE_TEST_SUITE_P(Changes, ChangedSourceTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return testing::AsTestName(info.param.what); });

}  // namespace
}  // namespace quillorn::testing
