// The preview of one file: its text as the run reads it, the bytes the run
// would write, and the box's content built from the two; nothing written.

#include "batch/file_preview.h"

#include <gtest/gtest.h>

#include <QDir>

#include "batch/preview_command.h"
#include "platform/application_title.h"
#include "platform/failure.h"
#include "support/fake_batch_window.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_file_system.h"
#include "support/temp_files.h"
#include "text_ops/catalogue.h"
#include "text_ops/operation_table.h"
#include "text_ops/operations.h"

namespace quillorn {
namespace {

using testing::TempFolder;
using Kind = PreviewLineKind;

// The preview is checked against `ApplyOperation` writing into `out`, so "after" must equal the
// run's own bytes, while `in` must stay unchanged.
class FilePreviewTest : public ::testing::Test {
 protected:
  // What the run itself writes for source: the preview's "after" must be
  // exactly this.
  QByteArray written(const Operation& operation, const QString& source) {
    // The result goes to `out`, so `entries()` of `in` is not affected by this helper.
    const QString output = out.file(QStringLiteral("result.txt"));
    ApplyOperation(files, operation, source, output);
    return TempFolder::read(output);
  }
  // Sorted names of the plain files in `in`, compared before and after a preview to show that it
  // wrote nothing there.
  QStringList entries() const { return QDir(in.path()).entryList(QDir::Files, QDir::Name); }

  TempFolder in, out;
  testing::ScriptedFileSystem files;
};

TEST_F(FilePreviewTest, BeforeIsTheSourceAsReadAndAfterTheBytesTheRunWrites) {
  struct Case {
    const char* name;
    QByteArray bytes;  // the source; missing when null
    Operation operation;
    QByteArray before;
  };
  // A UTF-16 source shows as UTF-8 with a byte-order mark, and an empty file shows as the words
  // "empty file". A null `bytes` means the source is absent, and "before" is then empty text. A
  // typed U+DCFF stands for the raw byte 0xFF.
  const Case cases[] = {
      {"CR LF lines", "one\r\ntwo\r\n", op::AddToLineEnds{";"}, "one\r\ntwo\r\n"},
      {"bytes that are not UTF-8 kept", "a\xff\xfe\n\x80", op::AddToLineStarts{"> "},
       "a\xff\xfe\n\x80"},
      // A UTF-16 source reads as the UTF-8 it is written as unchanged.
      {"UTF-16 little-endian",
       QByteArray("\xff\xfe"
                  "a\0\r\0\n\0b\0",
                  10),
       op::PrependText{"T: "},
       "\xef\xbb\xbf"
       "a\r\nb"},
      {"an empty file is \"empty file\"", "", op::FindAndReplace{"file", "FILE"}, "empty file"},
      {"a missing source is the empty text", QByteArray(), op::PrependLineBreak{}, ""},
      {"typed bytes that are not UTF-8", "x\xff y\n",
       op::FindAndReplace{QString(QChar(char16_t(0xDCFF))), "!"}, "x\xff y\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString source = in.file(QStringLiteral("source.log"));
    // Removed first so that an earlier case's file cannot be found in the missing-source case.
    QFile::remove(source);
    if (!c.bytes.isNull()) {
      ASSERT_FALSE(in.write(QStringLiteral("source.log"), c.bytes).isEmpty());
    }
    const QStringList before_preview = entries();
    const FilePreview preview = PreviewFile(files, c.operation, source);
    EXPECT_EQ(preview.before, c.before);
    EXPECT_EQ(entries(), before_preview);  // nothing written beside the source
    // The source bytes are compared only when a source exists, to show that the preview did not
    // change them.
    if (!c.bytes.isNull()) {
      EXPECT_EQ(TempFolder::read(source), c.bytes);
    }
    // Runs after the `entries()` check, because `written()` creates a file, though in `out`.
    EXPECT_EQ(preview.after, written(c.operation, source));
  }
}

TEST_F(FilePreviewTest, AReadFailureReachesTheCallerNamingTheSource) {
  const QString source = in.write(QStringLiteral("locked.log"), "x\n");
  files.beforeRead = [](const QString&) { throw Failure(FailureKind::PermissionDenied); };
  // The failure must pass through `PreviewFile` unchanged, with its kind and the source's path; no
  // throw counts as a failure.
  try {
    PreviewFile(files, op::AddToLineStarts{"> "}, source);
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::PermissionDenied);
    EXPECT_EQ(failure.path(), source);
  }
}

// The lines of one side as text, a mark in [brackets], a blank as "~".
QStringList Shown(const std::vector<PreviewLine>& side) {
  // Each line starts with one sign for its kind: "-" removed, "+" added, "~" filler, "#" note, and
  // a space when unchanged. Marked pieces are put in brackets.
  QStringList lines;
  for (const PreviewLine& line : side) {
    QString text = line.kind == Kind::Removed  ? "-"
                   : line.kind == Kind::Added  ? "+"
                   : line.kind == Kind::Filler ? "~"
                   : line.kind == Kind::Note   ? "#"
                                               : " ";
    for (const TextPiece& piece : line.pieces)
      text += piece.mark ? "[" + piece.text + "]" : piece.text;
    lines << text;
  }
  return lines;
}

TEST(PreviewContentTest, SidesStayLevelWithChangesMarkedAndLineBreaksVisible) {
  // "old" and "end" become three changed lines, so the before side gets one "~" filler to match
  // the four lines after. A CR is marked as `[\r]` and each break as `[↵]`.
  const PreviewContent content =
      PreviewContentOf("/in/a.log", {"keep\r\nold\nend", "keep\r\nnew 1\nnew 2\nend;"});
  EXPECT_EQ(content.title, "Preview Result: a.log");
  EXPECT_TRUE(content.beforeHeading.contains("/in/a.log"));
  EXPECT_EQ(Shown(content.before), QStringList({QString::fromUtf8(" keep[\\r][\u21B5]"),
                                                QString::fromUtf8("-old[\u21B5]"), "-end", "~"}));
  EXPECT_EQ(Shown(content.after), QStringList({QString::fromUtf8(" keep[\\r][\u21B5]"),
                                               QString::fromUtf8("+new 1[\u21B5]"),
                                               QString::fromUtf8("+new 2[\u21B5]"), "+end;"}));
}

TEST(PreviewContentTest, EmptySidesAndLongTextsSaySo) {
  const PreviewContent from_nothing = PreviewContentOf("/in/gone", {"", "x"});
  // An empty side is one note, "(no text)", rather than no lines at all.
  EXPECT_EQ(Shown(from_nothing.before), QStringList({"#(no text)"}));
  EXPECT_EQ(Shown(from_nothing.after), QStringList({"+x"}));

  QByteArray many;
  for (int i = 0; i < 10; ++i) many += "line\n";
  // With a limit of 4, ten lines show four plus one note, "6 more". The after side's eleven lines
  // ("more" adds one) leave "7 more", so both sides hold five entries.
  const PreviewContent cut = PreviewContentOf("/in/long", {many, many + "more"}, 4);
  ASSERT_EQ(cut.before.size(), 5u);
  ASSERT_EQ(cut.after.size(), 5u);
  EXPECT_EQ(Shown(cut.before).back(), QString::fromUtf8("#… 6 more lines not shown"));
  EXPECT_EQ(Shown(cut.after).back(), QString::fromUtf8("#… 7 more lines not shown"));
}

// "Preview Result…" through a window double: the run's prompts, the box's
// content, and nothing written.
class PreviewCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The title is set so that a message's title can be compared with "Quillorn".
    SetApplicationTitle(QStringLiteral("Quillorn"));
    window.files = {in.write(QStringLiteral("a.log"), "one\r\ntwo\r\n"),
                    in.write(QStringLiteral("b.log"), "b\n")};
    // The output folder is `in`, so any `.txt` written beside the source would show up in
    // `entries()`.
    window.outputFolder = in.path();  // a ".txt" beside the source would show
    window.operation = RowOf(OperationId::AddToLineStarts).label;
  }
  // Rows are numbered from 1: row 1 is `a.log`, row 2 is `b.log`, and row 3 does not exist.
  void preview(int row) { PreviewCommand(window, files, dialogs).run(row); }
  QStringList entries() const { return QDir(in.path()).entryList(QDir::Files, QDir::Name); }

  TempFolder in;
  testing::FakeBatchWindow window;
  testing::ScriptedFileSystem files;
  testing::ScriptedDialogs dialogs;
};

TEST_F(PreviewCommandTest, AsksAsTheRunWouldAndShowsTheRowsFile) {
  dialogs.inputAnswers = {QStringLiteral("> ")};
  // The same prompt the run asks comes first. The preview's after side starts with the prefixed
  // first line, and no file is added to `in`.
  preview(1);
  EXPECT_EQ(dialogs.prompts(), QStringList({prompt::kTextToAdd}));
  ASSERT_EQ(dialogs.previews.size(), 1u);
  EXPECT_EQ(Shown(dialogs.previews[0].after).front(), QString::fromUtf8("+> one[\\r][\u21B5]"));
  EXPECT_EQ(entries(), QStringList({"a.log", "b.log"}));

  // Asked for each file: the prompt carries the row's own number.
  window.chooseAskForEachFile();
  dialogs.inputAnswers = {QStringLiteral("#")};
  // "b\n" gives two lines, "#b" with its break and "#" for the empty line after it, so the prefix
  // also reaches the line after a trailing break.
  preview(2);
  EXPECT_EQ(dialogs.prompts().back(), "File 2. " + prompt::kTextToAdd);
  ASSERT_EQ(dialogs.previews.size(), 2u);
  EXPECT_EQ(Shown(dialogs.previews[1].after),
            QStringList({QString::fromUtf8("+#b[\u21B5]"), "+#"}));
}

TEST_F(PreviewCommandTest, FindAndReplaceAsksBothTextsUnderItsTitle) {
  window.operation = RowOf(OperationId::FindAndReplace).label;
  // The empty replacement is accepted, so "two" is removed and the last line keeps only its CR LF.
  dialogs.inputAnswers = {QStringLiteral("two"), QString()};
  preview(1);
  ASSERT_EQ(dialogs.shown.size(), 3u);
  EXPECT_EQ(dialogs.shown[0].title, prompt::kFindAndReplaceTitle);
  EXPECT_EQ(dialogs.shown[1].text, prompt::kReplacementText);
  ASSERT_EQ(dialogs.previews.size(), 1u);
  EXPECT_EQ(Shown(dialogs.previews[0].after).back(), QString::fromUtf8("+[\\r][\u21B5]"));
}

TEST_F(PreviewCommandTest, CancelBlankSeparatorOrAMissingRowShowNothing) {
  // Cancel (`nullopt`) and a blank answer each end the preview after the prompt, with no box.
  dialogs.inputAnswers = {std::nullopt, QString()};
  preview(1);  // cancelled
  preview(1);  // blank
  EXPECT_EQ(dialogs.prompts().size(), 2);
  // The separator and an empty operation both make `CanPreview` false, and a preview for them
  // shows nothing.
  window.operation = kSeparatorLabel;
  EXPECT_FALSE(CanPreview(window));
  preview(1);
  window.operation = QString();
  EXPECT_FALSE(CanPreview(window));
  preview(1);
  window.operation = RowOf(OperationId::PrependLineBreak).label;
  EXPECT_TRUE(CanPreview(window));
  // `CanPreview` is true, but row 3 has no file, so nothing is shown. The two dialogs counted are
  // the first two prompts.
  preview(3);
  EXPECT_EQ(dialogs.shown.size(), 2u);
  EXPECT_TRUE(dialogs.previews.empty());
}

TEST_F(PreviewCommandTest, AnUnreadableSourceIsAPlainMessageNamingIt) {
  window.operation = RowOf(OperationId::PrependLineBreak).label;  // no prompt
  // `PrependLineBreak` asks nothing, so the only dialog is the message naming the unreadable
  // source, with no icon.
  files.beforeRead = [](const QString&) { throw Failure(FailureKind::PermissionDenied); };
  preview(2);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].kind, testing::ShownDialog::Kind::Message);
  EXPECT_EQ(dialogs.shown[0].text, window.files[1] + ": Permission denied");
  EXPECT_EQ(dialogs.shown[0].title, "Quillorn");
  EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::None);
  EXPECT_TRUE(dialogs.previews.empty());
}

}  // namespace
}  // namespace quillorn
