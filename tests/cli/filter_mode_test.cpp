// '-' as the only path: standard input transformed to standard output, as a
// file of the same bytes would be.

#include <gtest/gtest.h>

#include "cli/batch_mode.h"
#include "cli/command_line.h"
#include "cli/filter_mode.h"
#include "support/recording_console.h"
#include "text_ops/byte_path.h"

namespace quillorn {
namespace {

using testing::RecordingConsole;

QString Filtered(const Operation& operation, const QByteArray& input, int* status = nullptr) {
  RecordingConsole console;
  console.in = input;
  BatchOptions options{operation};
  options.filter = true;
  const int exit = RunFilterMode(options, console);
  if (status) *status = exit;
  return console.out;
}

TEST(FilterModeTest, StandardInputIsTransformedAsAFileOfItsBytesWouldBe) {
  struct Case {
    const char* what;
    Operation operation;
    QByteArray input;
    QString output;
  };
  const Case cases[] = {
      {"line starts", op::AddToLineStarts{"> "}, "a\r\nb", "> a\r\n> b"},
      {"replace", op::FindAndReplace{"colour", "color"}, "colour, colours", "color, colors"},
      {"no byte at all reads as the text of an empty file", op::PrependText{"> "}, "",
       "> empty file"},
      {"UTF-16 is read by its first byte and written as UTF-8", op::AddToLineEnds{";"},
       QByteArray("\xff\xfe" "a\0\n\0b\0", 8), "\ufeffa;\nb;"},
      {"a line break added before the first line takes the input's own kind",
       op::PrependLineBreak{}, "one\r\ntwo", "\r\none\r\ntwo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int status = -1;
    EXPECT_EQ(Filtered(c.operation, c.input, &status), c.output);
    EXPECT_EQ(status, kExitAllWritten);
  }
}

// Input longer than a piece goes through piece by piece; the rule that
// looks ahead for the first line break reads past the first piece and
// comes back to the start.
TEST(FilterModeTest, InputLongerThanAPieceComesOutWhole) {
  const QByteArray line(1000, 'x');
  QByteArray long_input;
  while (long_input.size() < 3 * kStreamPieceSize) long_input += line + '\n';
  const QByteArray no_break_early = QByteArray(2 * kStreamPieceSize, 'y') + "\r\nend";

  EXPECT_EQ(Filtered(op::AddToLineStarts{"#"}, long_input).toUtf8(),
            "#" + QByteArray(long_input).replace("\n", "\n#"));
  EXPECT_EQ(Filtered(op::PrependLineBreak{}, no_break_early).toUtf8(), "\r\n" + no_break_early);
}

}  // namespace
}  // namespace quillorn
