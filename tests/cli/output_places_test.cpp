// Where the command line places each output: the folders a file keeps below
// the output folder, and the place each layout gives.

#include <gtest/gtest.h>

#include "batch/output_name.h"
#include "cli/output_places.h"

namespace quillorn {
namespace {

TEST(FoldersBelowTest, GivesThePartBetweenTheRootAndTheFile) {
  struct Case {
    QString root;
    QString path;
    QString below;
  };
  const Case cases[] = {
      {"/in", "/in/a.log", ""},
      {"/in", "/in/x/y/a.log", "x/y"},
      {"/", "/etc/x/a.conf", "etc/x"},
      // The scan cleans doubled separators in what it lists; the root given
      // is taken the same way.
      {"/in//deep", "/in/deep/x/a.log", "x"},
      // A name of the same beginning is no file below the root.
      {"/in", "/inner/x/a.log", ""},
      {"/in", "/elsewhere/a.log", ""},
      // Nothing leads out of the output folder.
      {"/work", "/work/../etc/a", ""},
      {"/work", "/work/./x/a", ""},
      {"", "/in/x/a.log", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.root + " " + c.path).toStdString());
    EXPECT_EQ(FoldersBelow(c.root, c.path), c.below);
  }
}

TEST(PlaceOfTest, EachLayoutPlacesTheOutputWhereItSays) {
  using Layout = BatchOptions::Layout;
  const ListedSource found{"/in/x/y/report.doc", "/in"};
  const ListedSource given{"/elsewhere/notes.md", ""};
  struct Case {
    Layout layout;
    bool keepExtension;
    ListedSource source;
    QString output;
  };
  const Case cases[] = {
      {Layout::Tree, false, found, "/out/x/y/report.txt"},
      {Layout::Tree, true, found, "/out/x/y/report.doc"},
      {Layout::Tree, false, given, "/out/notes.txt"},
      {Layout::Flat, false, found, "/out/report.txt"},
      {Layout::Flat, true, found, "/out/report.doc"},
      {Layout::InPlace, false, found, "/in/x/y/report.doc"},
      {Layout::InPlace, false, ListedSource{"/top.log", ""}, "/top.log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output.toStdString());
    BatchOptions options{op::PrependLineBreak{}, "/out"};
    options.layout = c.layout;
    options.keepExtension = c.keepExtension;
    const OutputPlace place = PlaceOf(c.source, options);
    EXPECT_EQ(OutputPathIn(place, OutputNameIn(place, FileNameOf(c.source.path))), c.output);
  }
}

}  // namespace
}  // namespace quillorn
