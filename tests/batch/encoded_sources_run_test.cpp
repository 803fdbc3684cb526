// Sources whose bytes are more than plain characters, run from the window
// and from the command line alike: UTF-16 files with lone halves of
// surrogate pairs or an odd last byte, big-endian UTF-16, typed texts that
// are not valid UTF-8, and byte-order marks, which stay first. Each case is
// written the same way by both runs, and a dry run counts the places it
// changes.

#include <gtest/gtest.h>

#include <QDir>

#include "batch/window_batch_run.h"
#include "cli/batch_mode.h"
#include "cli/command_line.h"
#include "support/fake_batch_window.h"
#include "support/recording_console.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_event_pump.h"
#include "support/scripted_file_system.h"
#include "support/temp_files.h"
#include "support/test_names.h"
#include "text_ops/operation_table.h"

namespace quillorn {
namespace {

using testing::TempFolder;

// A typed byte that is not valid UTF-8, as the code page holds it.
QString TypedByte(unsigned char byte) { return QString(QChar(char16_t(0xDC00 + byte))); }

QByteArray Bytes(std::initializer_list<unsigned char> bytes) {
  QByteArray out;
  for (unsigned char b : bytes) out.append(char(b));
  return out;
}

struct EncodedCase {
  const char* what;
  QByteArray source;
  Operation operation;
  QByteArray written;
  int places;  // what a dry run counts
};

const EncodedCase kCases[] = {
    // UTF-16 read from its first byte: one lone low half, of the range
    // that stands for raw bytes elsewhere.
    {"a lone half of the raw byte range is written as a question mark", Bytes({0xfe, 0xdc}),
     op::AddToLineStarts{";"}, Bytes({0x3b, 0x3f}), 1},
    {"a UTF-16 unit of the raw byte range is no raw byte",
     Bytes({0xff, 0xfe, 0x80, 0xdc, 0x41, 0x00, 0x0a, 0x00}), op::FindAndReplace{"Q", "R"},
     Bytes({0xef, 0xbb, 0xbf, 0x3f, 0x41, 0x0a}), 0},
    {"an odd last byte CR is not removed", Bytes({0xff, 0xfe, 0x61, 0x00, 0x0d}),
     op::FindAndReplace{"\r", ""}, Bytes({0xef, 0xbb, 0xbf, 0x61, 0x0d}), 0},
    {"an odd last byte A is not replaced", Bytes({0xff, 0xfe, 0x61, 0x00, 0x41}),
     op::FindAndReplace{"A", "B"}, Bytes({0xef, 0xbb, 0xbf, 0x61, 0x41}), 0},
    {"a lone half and an odd last byte brought together do not pair",
     Bytes({0xff, 0xfe, 0x3d, 0xd8, 0x61, 0x00, 0x80}), op::FindAndReplace{"a", ""},
     Bytes({0xef, 0xbb, 0xbf, 0x3f, 0x80}), 1},
    {"two lone halves brought together do not pair",
     Bytes({0xff, 0xfe, 0x3d, 0xd8, 0x61, 0x00, 0x00, 0xde}), op::FindAndReplace{"a", ""},
     Bytes({0xef, 0xbb, 0xbf, 0x3f, 0x3f}), 1},
    {"a typed question mark does not match a lone half", Bytes({0xff, 0xfe, 0x3d, 0xd8, 0x80}),
     op::FindAndReplace{"?", "Q"}, Bytes({0xef, 0xbb, 0xbf, 0x3f, 0x80}), 0},
    {"a typed invalid byte does not match part of a character", Bytes({0xf0, 0x9f, 0x92, 0x80}),
     op::FindAndReplace{TypedByte(0x80), "X"}, Bytes({0xf0, 0x9f, 0x92, 0x80}), 0},
    {"a typed invalid byte matches that same byte", Bytes({0x61, 0x80, 0x62, 0xc3, 0xa9}),
     op::FindAndReplace{TypedByte(0x80), "X"}, Bytes({0x61, 0x58, 0x62, 0xc3, 0xa9}), 1},
    {"big endian UTF-16 is read by its mark", Bytes({0xfe, 0xff, 0x00, 0x61, 0x00, 0x62}),
     op::FindAndReplace{"b", "c"}, Bytes({0xef, 0xbb, 0xbf, 0x61, 0x63}), 1},
    {"a UTF-16 file that only starts with FE is little endian", Bytes({0xfe, 0x00, 0x61, 0x00}),
     op::FindAndReplace{"a", "b"}, Bytes({0xc3, 0xbe, 0x62}), 1},
    // A byte-order mark stays first: the first line begins after it.
    {"first line text goes after a UTF-8 mark", Bytes({0xef, 0xbb, 0xbf, 0x61, 0x0a, 0x62}),
     op::PrependText{"T"}, Bytes({0xef, 0xbb, 0xbf, 0x54, 0x61, 0x0a, 0x62}), 1},
    {"first line break goes after a UTF-8 mark", Bytes({0xef, 0xbb, 0xbf, 0x61, 0x0d, 0x0a, 0x62}),
     op::PrependLineBreak{}, Bytes({0xef, 0xbb, 0xbf, 0x0d, 0x0a, 0x61, 0x0d, 0x0a, 0x62}), 1},
    {"each line start goes after a UTF-8 mark", Bytes({0xef, 0xbb, 0xbf, 0x61, 0x0a, 0x62}),
     op::AddToLineStarts{"T"}, Bytes({0xef, 0xbb, 0xbf, 0x54, 0x61, 0x0a, 0x54, 0x62}), 2},
    {"first line text not plain UTF-8 goes after a UTF-8 mark", Bytes({0xef, 0xbb, 0xbf, 0x61}),
     op::PrependText{"T" + TypedByte(0x80)}, Bytes({0xef, 0xbb, 0xbf, 0x54, 0x80, 0x61}), 1},
    {"first line text goes after a UTF-16 mark", Bytes({0xff, 0xfe, 0x61, 0x00, 0x0a, 0x00}),
     op::PrependText{"T"}, Bytes({0xef, 0xbb, 0xbf, 0x54, 0x61, 0x0a}), 1},
    {"each line start goes after a big endian mark", Bytes({0xfe, 0xff, 0x00, 0x61}),
     op::AddToLineStarts{"T"}, Bytes({0xef, 0xbb, 0xbf, 0x54, 0x61}), 1},
    // Only at the very start is a mark one.
    {"a mark after the start is an ordinary character", Bytes({0x61, 0xef, 0xbb, 0xbf}),
     op::PrependText{"T"}, Bytes({0x54, 0x61, 0xef, 0xbb, 0xbf}), 1},
};

void PrintTo(const EncodedCase& c, std::ostream* out) { *out << c.what; }

// The window's answers to the prompts of an operation, in the order it asks.
std::deque<std::optional<QString>> AnswersFor(const Operation& operation) {
  const OperationTexts texts = TextsOf(operation);
  switch (RowOf(operation).prompts) {
    case TextPrompts::None: return {};
    case TextPrompts::Text: return {texts.text};
    case TextPrompts::FindThenText: return {texts.find, texts.text};
    case TextPrompts::FindThenReplacement: return {texts.find, texts.replaceWith};
  }
  return {};
}

class EncodedSourcesRunTest : public ::testing::TestWithParam<EncodedCase> {
 protected:
  void SetUp() override {
    source = in.write("source.log", GetParam().source);
    ASSERT_FALSE(source.isEmpty());
  }
  QByteArray written() const { return TempFolder::read(out.file("source.txt")); }

  TempFolder in, out;
  QString source;
  testing::ScriptedFileSystem files;
  testing::ScriptedEventPump pump;
};

TEST_P(EncodedSourcesRunTest, TheCommandLineWritesIt) {
  testing::RecordingConsole console;
  const BatchOptions options{GetParam().operation, out.path(), {}, false, false, {source}};
  EXPECT_EQ(RunBatchMode(options, files, pump, console), kExitAllWritten);
  EXPECT_EQ(written().toHex(' '), GetParam().written.toHex(' '));
}

TEST_P(EncodedSourcesRunTest, TheWindowWritesIt) {
  testing::FakeBatchWindow window;
  window.files << source;
  window.outputFolder = out.path();
  window.operation = RowOf(GetParam().operation).label;
  testing::ScriptedDialogs dialogs;
  dialogs.inputAnswers = AnswersFor(GetParam().operation);
  WindowBatchRun(window, files, dialogs, pump).run();
  EXPECT_EQ(written().toHex(' '), GetParam().written.toHex(' '));
}

TEST_P(EncodedSourcesRunTest, ADryRunCountsThePlacesItChanges) {
  testing::RecordingConsole console;
  const BatchOptions options{GetParam().operation, out.path(), {}, true, false, {source}};
  EXPECT_EQ(RunBatchMode(options, files, pump, console), kExitAllWritten);
  EXPECT_EQ(console.out, source + "\t" + out.file("source.txt") + "\t" +
                             QString::number(GetParam().places) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Sources, EncodedSourcesRunTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return testing::AsTestName(info.param.what); });

}  // namespace
}  // namespace quillorn
