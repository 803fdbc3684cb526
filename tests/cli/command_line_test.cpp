// Reading the command line: the forms that parse, and the usage errors, each
// of which must name what is wrong.

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <type_traits>
#include <variant>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/process_start.h"
#include "cli/command_line.h"
#include "support/temp_files.h"

namespace quillorn {
namespace {

using Mode = CommandLine::Mode;
using testing::TempFolder;

// An operation as its catalogue id and its texts, for comparing.
QStringList FieldsOf(const Operation& operation) {
  const QString id = QString::number(int(IdOf(operation)));
  return std::visit(
      [&](const auto& o) -> QStringList {
        using O = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<O, op::InsertBeforeEach> ||
                      std::is_same_v<O, op::InsertAfterEach>)
          return {id, o.text, o.each};
        else if constexpr (std::is_same_v<O, op::FindAndReplace>)
          return {id, o.find, o.replaceWith};
        else if constexpr (std::is_same_v<O, op::PrependLineBreak>)
          return {id};
        else
          return {id, o.text};
      },
      operation);
}

// The current folder of every case: it holds the folder "out" and the file
// "plain.txt".
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir(cwd.path()).mkdir(QStringLiteral("out")));
    ASSERT_FALSE(cwd.write(QStringLiteral("plain.txt"), "x").isEmpty());
  }

  CommandLine parse(QStringList arguments) const {
    arguments.prepend(QStringLiteral("quillorn"));
    return ParseCommandLine(arguments, cwd.path(), RealFileSystem());
  }

  QString at(const QString& relative) const { return cwd.path() + u'/' + relative; }

  TempFolder cwd;
};

TEST_F(CommandLineTest, WindowFormTakesPathsAbsoluteInTheOrderGiven) {
  struct Case {
    QStringList arguments;
    QStringList paths;  // relative to the current folder unless absolute
  };
  const Case cases[] = {
      {{}, {}},
      {{"plain.txt"}, {"plain.txt"}},
      {{"b", "/abs/a", "./c/d"}, {"b", "/abs/a", "c/d"}},
      {{"."}, {""}},
      {{"--", "-dash", "--batch"}, {"-dash", "--batch"}},
  };
  for (const Case& c : cases) {
    const CommandLine command = parse(c.arguments);
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    ASSERT_EQ(command.mode, Mode::Window) << command.error.toStdString();
    QStringList expected;
    for (const QString& path : c.paths)
      expected.append(path.startsWith(u'/') ? path : path.isEmpty() ? cwd.path() : at(path));
    EXPECT_EQ(command.paths, expected);
  }
}

TEST_F(CommandLineTest, HelpAndVersionWinOverEverythingElseThatParses) {
  EXPECT_EQ(parse({"--help"}).mode, Mode::Help);
  EXPECT_EQ(parse({"-h"}).mode, Mode::Help);
  EXPECT_EQ(parse({"--batch", "--help"}).mode, Mode::Help);
  EXPECT_EQ(parse({"--version"}).mode, Mode::Version);
  EXPECT_EQ(parse({"somefile", "--version"}).mode, Mode::Version);
  EXPECT_TRUE(HelpText().contains(QStringLiteral("--replace-with Z")));
  EXPECT_TRUE(VersionText().startsWith(QStringLiteral("quillorn ")));
  EXPECT_TRUE(VersionText().endsWith(u'\n'));
}

TEST_F(CommandLineTest, EachOperationNameGivesItsOperationWithTheTextsInTheirPlaces) {
  const QStringList batch = {"--batch", "--output", "out", "plain.txt", "--operation"};
  struct Case {
    QStringList arguments;
    Operation operation;
  };
  const Case cases[] = {
      {{"line-start", "--text", "> "}, op::AddToLineStarts{"> "}},
      {{"line-end", "--text", ";"}, op::AddToLineEnds{";"}},
      {{"before", "--text", "x", "--find", "y"}, op::InsertBeforeEach{"x", "y"}},
      {{"after", "--find", "y", "--text", "x"}, op::InsertAfterEach{"x", "y"}},
      {{"first-line", "--text", "title"}, op::PrependText{"title"}},
      {{"first-line-break"}, op::PrependLineBreak{}},
      {{"replace", "--find", "colour", "--replace-with", "color"},
       op::FindAndReplace{"colour", "color"}},
      {{"replace", "--find", "delete me", "--replace-with", ""},
       op::FindAndReplace{"delete me", ""}},
  };
  for (const Case& c : cases) {
    const CommandLine command = parse(batch + c.arguments);
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    ASSERT_EQ(command.mode, Mode::Batch) << command.error.toStdString();
    EXPECT_EQ(FieldsOf(command.batch.operation), FieldsOf(c.operation));
  }
}

TEST_F(CommandLineTest, BatchFormTakesFolderExtensionDryRunAndPathsAbsolute) {
  const CommandLine command =
      parse({"--batch", "--operation", "line-start", "--text", "> ", "--output", "out//",
             "--extension", "log", "--dry-run", "plain.txt", "/abs/logs/"});
  ASSERT_EQ(command.mode, Mode::Batch) << command.error.toStdString();
  EXPECT_EQ(command.batch.outputFolder, at("out"));
  EXPECT_EQ(command.batch.extensions, QStringList({"log"}));
  EXPECT_TRUE(command.batch.dryRun);
  EXPECT_EQ(command.batch.paths, QStringList({at("plain.txt"), "/abs/logs/"}));

  const CommandLine plain = parse({"--batch", "--operation", "first-line-break", "--output",
                                   at("out"), "plain.txt"});
  ASSERT_EQ(plain.mode, Mode::Batch) << plain.error.toStdString();
  EXPECT_EQ(plain.batch.extensions, QStringList());
  EXPECT_FALSE(plain.batch.dryRun);
}

// The short options, the layouts and the file lists, each as a script
// would write it.
TEST_F(CommandLineTest, ShortOptionsLayoutsAndFileListsParse) {
  using Layout = BatchOptions::Layout;
  const QStringList op = {"--batch", "--operation", "line-end", "--text", ";"};
  struct Case {
    QStringList arguments;
    QStringList extensions;
    Layout layout;
    bool keepExtension;
    QString filesFrom;
    int jobs;
  };
  const Case cases[] = {
      {{"-o", "out", "-e", "log", "plain.txt"}, {"log"}, Layout::Tree, false, "", 0},
      {{"-oout", "-e.log", "-e", "md", "--extension=.c", "plain.txt"},
       {"log", "md", "c"}, Layout::Tree, false, "", 0},
      {{"--output=out", "--flat", "--keep-extension", "-j", "3", "plain.txt"},
       {}, Layout::Flat, true, "", 3},
      {{"--in-place", "-j1", "plain.txt"}, {}, Layout::InPlace, true, "", 1},
      {{"-o", "out", "--files-from", "-", "-0"}, {}, Layout::Tree, false, "-", 0},
      {{"-o", "out", "--files-from=list", "plain.txt"}, {}, Layout::Tree, false, "list", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    const CommandLine command = parse(op + c.arguments);
    ASSERT_EQ(command.mode, Mode::Batch) << command.error.toStdString();
    EXPECT_EQ(command.batch.extensions, c.extensions);
    EXPECT_EQ(command.batch.layout, c.layout);
    EXPECT_EQ(command.batch.keepExtension, c.keepExtension);
    EXPECT_EQ(command.batch.filesFrom,
              c.filesFrom.isEmpty() || c.filesFrom == "-" ? c.filesFrom : at(c.filesFrom));
    EXPECT_EQ(command.batch.jobs, c.jobs);
    EXPECT_EQ(command.batch.outputFolder, c.layout == Layout::InPlace ? QString() : at("out"));
    EXPECT_FALSE(command.batch.filter);
  }
  const CommandLine dry = parse(op + QStringList{"-n", "-0", "-o", "out", "plain.txt"});
  ASSERT_EQ(dry.mode, Mode::Batch) << dry.error.toStdString();
  EXPECT_TRUE(dry.batch.dryRun);
  EXPECT_TRUE(dry.batch.nulSeparated);

  // "-" alone: a filter, which needs no output folder.
  const CommandLine filter = parse(op + QStringList{"-"});
  ASSERT_EQ(filter.mode, Mode::Batch) << filter.error.toStdString();
  EXPECT_TRUE(filter.batch.filter);

  // A value that merely begins with "-" is a value; one that is an option
  // is taken as the value only when joined with "=".
  const CommandLine dashes = parse({"--batch", "--operation", "line-start", "--text", "- ", "-o",
                                    "out", "plain.txt"});
  ASSERT_EQ(dashes.mode, Mode::Batch) << dashes.error.toStdString();
  EXPECT_EQ(FieldsOf(dashes.batch.operation)[1], "- ");
  const CommandLine joined = parse({"--batch", "--operation", "replace", "--find", "x",
                                    "--replace-with=--dry-run", "-o", "out", "plain.txt"});
  ASSERT_EQ(joined.mode, Mode::Batch) << joined.error.toStdString();
  EXPECT_EQ(FieldsOf(joined.batch.operation)[2], "--dry-run");
  EXPECT_FALSE(joined.batch.dryRun);
}

TEST_F(CommandLineTest, DiffComesWithDryRunAndColourAsAsked) {
  const QStringList dry = {"--batch", "--operation", "line-end", "--text", ";",
                           "--output",  "out",       "--dry-run"};
  using Colour = BatchOptions::Colour;
  const std::pair<QStringList, Colour> cases[] = {
      {{"--diff"}, Colour::Auto},
      {{"--diff", "--color=auto"}, Colour::Auto},
      {{"--diff", "--color=always"}, Colour::Always},
      {{"--color", "never", "--diff"}, Colour::Never},
  };
  for (const auto& [options, colour] : cases) {
    SCOPED_TRACE(options.join(u' ').toStdString());
    const CommandLine command = parse(dry + options + QStringList{"plain.txt"});
    ASSERT_EQ(command.mode, Mode::Batch) << command.error.toStdString();
    EXPECT_TRUE(command.batch.diff);
    EXPECT_TRUE(command.batch.dryRun);
    EXPECT_EQ(command.batch.colour, colour);
  }
  EXPECT_FALSE(parse(dry + QStringList{"plain.txt"}).batch.diff);
}

TEST_F(CommandLineTest, UsageErrorsAreOneLineNamingTheOptionAtFault) {
  const QStringList line_start = {"--batch", "--operation", "line-start", "--text", "> "};
  struct Case {
    QStringList arguments;
    QString named;  // what the message must contain
  };
  const Case cases[] = {
      {{"--bogus"}, "bogus"},
      {{"--batch", "--frobnicate", "x"}, "frobnicate"},
      {line_start + QStringList{"plain.txt"}, "--output"},
      {line_start + QStringList{"--output", "missing", "plain.txt"}, "--output"},
      {line_start + QStringList{"--output", "plain.txt", "plain.txt"}, "--output"},
      {line_start + QStringList{"--output", "", "plain.txt"}, "--output"},
      {line_start + QStringList{"--output", "out"}, "PATH"},
      {line_start + QStringList{"--output", "out", ""}, "PATH"},
      {line_start + QStringList{"--output", "out", "--extension", "", "x"}, "--extension"},
      {{"--batch", "--output", "out", "plain.txt"}, "--operation"},
      {{"--batch", "--operation", "shout", "--output", "out", "x"}, "shout"},
      {{"--batch", "--operation", "line-end", "--output", "out", "x"}, "--text"},
      {{"--batch", "--operation", "first-line", "--text", "", "--output", "out", "x"}, "--text"},
      {{"--batch", "--operation", "before", "--text", "x", "--output", "out", "x"}, "--find"},
      {{"--batch", "--operation", "after", "--find", "y", "--output", "out", "x"}, "--text"},
      {{"--batch", "--operation", "replace", "--find", "y", "--output", "out", "x"},
       "--replace-with"},
      {{"--batch", "--operation", "replace", "--find", "", "--replace-with", "z", "--output",
        "out", "x"},
       "--find"},
      {{"--batch", "--operation", "line-start", "--text", "x", "--find", "y", "--output", "out",
        "x"},
       "--find"},
      {{"--batch", "--operation", "first-line-break", "--text", "x", "--output", "out", "x"},
       "--text"},
      {{"--batch", "--operation"}, "--operation"},
      {{"--operation", "line-start", "plain.txt"}, "--batch"},
      {{"--dry-run", "plain.txt"}, "--dry-run"},
      {{"--diff", "plain.txt"}, "--diff"},
      {line_start + QStringList{"--output", "out", "--diff", "x"}, "--diff needs --dry-run"},
      {line_start + QStringList{"--output", "out", "--dry-run", "--color=always", "x"},
       "--color needs --diff"},
      {line_start + QStringList{"--output", "out", "--dry-run", "--diff", "--color=yes", "x"},
       "'yes'"},
      {line_start + QStringList{"--output", "out", "--dry-run", "--diff", "x", "--color"},
       "--color"},
      {{""}, "PATH"},
      // A forgotten value: the next option is not taken for it.
      {{"--batch", "--operation", "replace", "--find", "x", "--replace-with", "--dry-run", "-o",
        "out", "plain.txt"},
       "--replace-with=--dry-run"},
      {line_start + QStringList{"-o", "-n", "plain.txt"}, "'-n' is an option"},
      {{"--batch", "--operation", "--text", "x"}, "--operation"},
      {line_start + QStringList{"-e", ".", "-o", "out", "x"}, "--extension is empty"},
      {line_start + QStringList{"-e", "a/b", "-o", "out", "x"}, "--extension"},
      {line_start + QStringList{"--in-place", "-o", "out", "x"}, "--output"},
      {line_start + QStringList{"--in-place", "--flat", "x"}, "--flat"},
      {line_start + QStringList{"-o", "out", "-j", "0", "x"}, "--jobs"},
      {line_start + QStringList{"-o", "out", "-j", "many", "x"}, "'many'"},
      {line_start + QStringList{"-o", "out", "-0", "x"}, "-0"},
      {line_start + QStringList{"-o", "out", "--files-from", ""}, "--files-from"},
      {line_start + QStringList{"-", "plain.txt"}, "'-'"},
      {line_start + QStringList{"-o", "out", "-"}, "--output"},
      {line_start + QStringList{"--dry-run", "-"}, "--dry-run"},
      {{"--flat", "plain.txt"}, "--batch"},
  };
  for (const Case& c : cases) {
    const CommandLine command = parse(c.arguments);
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    ASSERT_EQ(command.mode, Mode::UsageError);
    EXPECT_TRUE(command.error.startsWith(QStringLiteral("quillorn: ")));
    EXPECT_TRUE(command.error.contains(c.named)) << command.error.toStdString();
    EXPECT_FALSE(command.error.contains(u'\n')) << command.error.toStdString();
    EXPECT_TRUE(command.error.endsWith(QStringLiteral("Try 'quillorn --help'")))
        << command.error.toStdString();
  }
}

// Names that are not UTF-8 reach the list byte for byte.
TEST_F(CommandLineTest, ArgumentsThatAreNotUtf8SurviveTheRoundTrip) {
  const char* argv[] = {"quillorn", "caf\xe9.txt", "\xff\xfe/notes"};
  const CommandLine command = parse(ArgumentsFromNative(3, argv).mid(1));
  ASSERT_EQ(command.mode, Mode::Window) << command.error.toStdString();
  ASSERT_EQ(command.paths.size(), 2);
  EXPECT_EQ(NativePath(command.paths[0]), NativePath(cwd.path()) + "/caf\xe9.txt");
  EXPECT_EQ(NativePath(command.paths[1]), NativePath(cwd.path()) + "/\xff\xfe/notes");
}

TEST(CurrentFolderTest, IsTheProcessCurrentFolder) {
  EXPECT_EQ(CurrentFolder(), QDir::currentPath());
}

}  // namespace
}  // namespace quillorn
