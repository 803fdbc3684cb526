// The paths a file manager's drop names, whatever bytes their names hold.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <QMimeData>
#include <QUrl>

#include "file_list/dropped_paths.h"
#include "platform/file_system.h"
#include "support/temp_files.h"

namespace quillorn {
namespace {

// A drop as a file manager delivers it: a text/uri-list of percent-encoded
// file URLs.
QStringList DropOf(const QByteArray& uri_list) {
  // Only the text/uri-list format is set on the mime data, so DroppedPaths has nothing else to
  // read the paths from.
  QMimeData data;
  data.setData(QStringLiteral("text/uri-list"), uri_list);
  return DroppedPaths(&data);
}

TEST(DroppedPaths, ANameThatIsNotUtf8NamesTheFileItself) {
  testing::TempFolder folder;
  // The bytes 0xff 0xfe are not valid UTF-8, so the file is created with open() on the native byte
  // path rather than through a decoded QString.
  const QByteArray name("bad\xff\xfe.doc");
  const QByteArray native = NativePath(folder.path()) + '/' + name;
  const int fd = ::open(native.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ::close(fd);

  // The folder path is percent-encoded with "/" left as is, and the name fully, so the raw bytes
  // travel as %FF%FE; CRLF ends the line as the uri-list format expects.
  const QByteArray url = "file://" + NativePath(folder.path()).toPercentEncoding("/") + '/' +
                         name.toPercentEncoding() + "\r\n";
  const QStringList paths = DropOf(url);

  ASSERT_EQ(paths.size(), 1);
  // The returned path must map back to exactly the bytes the file was created with, and status
  // must find a regular file there.
  EXPECT_EQ(NativePath(paths.first()), native);
  const auto status = RealFileSystem().status(paths.first());
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(status->isRegularFile);
}

TEST(DroppedPaths, Utf8NamesAndOtherUrlsComeThroughAsBefore) {
  // The https URL names no local file and is dropped; the two file URLs come back in order, with
  // %C3%A9 decoded to é and %20 to a space.
  const QStringList paths = DropOf(
      "file:///home/ada/caf%C3%A9%20notes.txt\r\n"
      "https://example.org/b.txt\r\n"
      "file:///home/ada/plain.txt\r\n");
  EXPECT_EQ(paths, QStringList({QStringLiteral("/home/ada/café notes.txt"),
                                QStringLiteral("/home/ada/plain.txt")}));
}

}  // namespace
}  // namespace quillorn
