#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/write_outcome.h"

namespace quillorn {

// What a stat of a path (symbolic links followed) tells.
struct PathStatus {
  bool isDirectory = false;
  bool isRegularFile = false;
  qint64 size = 0;
  // Which file it is: two paths name the same file when both are equal.
  quint64 device = 0;
  quint64 inode = 0;
  // The mode's permission bits (07777).
  uint permissions = 0;
  // When its content last changed, and when its content or status last
  // changed (a rename, a link count), in nanoseconds since the epoch.
  qint64 modified = 0;
  qint64 changed = 0;

  // Equal statuses of one path taken at two moments: the same file, of the
  // same size, neither written nor renamed in between.
  friend bool operator==(const PathStatus&, const PathStatus&) = default;
};

// The permission bits of the source an output is made from; nothing for an
// output made from no file. A new output is open to no one they close the
// source to (platform/file_attributes.h); an output that exists keeps its
// own permissions whatever its source's.
using SourcePermissions = std::optional<uint>;

// What a path is, as far as the folder scan cares: what it leads to, and
// the marks that keep it out of the scan.
struct PathKind {
  // The last name begins with "." (and is not "." or ".."): hidden by
  // convention.
  bool dotName = false;
  // The path itself is a symbolic link. What follows describes where it
  // leads, or the link itself when it leads nowhere.
  bool link = false;
  bool directory = false;
  bool regularFile = false;
  // Directories only: the folder lies on one of the kernel's pseudo file
  // systems (/proc, /sys and the like), which are the system's, not the
  // user's.
  bool kernelFileSystem = false;
  // Directories only: the folder is named "lost+found", where fsck keeps
  // what it recovers.
  bool lostAndFound = false;

  friend bool operator==(const PathKind&, const PathKind&) = default;
};

// A file that a folder listing found, with its kind when the listing told
// enough to know it; otherwise the caller asks pathKind() for it.
struct ListedFile {
  QString name;
  std::optional<PathKind> kind;
};

// A regular file read from its start, piece by piece.
class SourceStream {
 public:
  virtual ~SourceStream() = default;
  // Reads up to max bytes into buffer; fewer only at the end, 0 at the end.
  // Throws Failure.
  virtual qint64 read(char* buffer, qint64 max) = 0;
  // Starts again at the file's first byte. Throws Failure.
  virtual void rewind() = 0;
  // The status of the very file being read (not of whatever its path names
  // now), as the system tells it at this moment; nothing where the stream
  // cannot tell. Throws Failure.
  virtual std::optional<PathStatus> status() const { return std::nullopt; }
  // The status of the very file being read as it was when it was opened:
  // what status() said then, without asking the system again.
  virtual std::optional<PathStatus> statusWhenOpened() const { return status(); }
};

// A new content for an output, written piece by piece. It replaces the
// output only at commit, atomically, with the promises of writeWholeFile;
// dropped without a commit, it leaves the output and its folder as they were.
class OutputStream {
 public:
  virtual ~OutputStream() = default;
  // Throws Failure.
  virtual void write(QByteArrayView piece) = 0;
  // Puts the content written in the output's place, and tells what that
  // did. Throws Failure, and then leaves the output as it was.
  virtual WriteOutcome commit() = 0;
};

// Asked before an output replaces a file that is already where it goes.
class ExistingOutputCheck {
 public:
  virtual ~ExistingOutputCheck() = default;
  // Throws Failure to keep the file from being replaced.
  virtual void check(const PathStatus& existing) const = 0;
};

// An output's next content, written ahead of the output's turn
// (FileSystem::stageOutput); dropped without place(), it leaves nothing.
class StagedOutput {
 public:
  virtual ~StagedOutput() = default;
  // Puts the content in the output's place, with every promise of
  // writeWholeFile, where the output's path still holds what it held when
  // the content was staged; nothing where it does not, and then nothing
  // has changed: the caller writes the output as usual. Throws Failure.
  virtual std::optional<WriteOutcome> place() = 0;
};

// What happens to an output's old version where no trash can keep it.
enum class OldVersionRule {
  KeepOrRefuse,   // the output is not replaced (OldVersionNotKept)
  ReplaceAnyway,  // the output is replaced and its old version is gone
};

// Every file system service the program uses. The real one talks to the
// operating system; tests substitute a double for the cases a real disk
// cannot easily show (a system folder, a full disk, a refused write).
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The path's status, links followed; nothing when nothing is there (no
  // such file, a file where a folder was expected on the way, an empty
  // path). Throws Failure when the path cannot be examined: a folder on the
  // way that may not be entered, a link loop, a name too long, an I/O error.
  // Callers for whom that is as good as nothing use StatusOrNothing
  // (path_tests.h).
  virtual std::optional<PathStatus> status(const QString& path) = 0;

  // The whole content of a regular file. Throws Failure: NotARegularFile for
  // FIFOs, devices and sockets (never blocks on them), OutOfMemory when the
  // file could not be held in memory, and the open or read error otherwise.
  virtual QByteArray readWholeFile(const QString& path) = 0;

  // Replaces the content of the file at path by bytes, atomically: after a
  // failure the old content (or no file) is left and no temporary file.
  virtual WriteOutcome writeWholeFile(const QString& path, QByteArrayView bytes,
                              SourcePermissions source = std::nullopt) = 0;

  // The same reading and writing piece by piece, so that a file of any size
  // needs only a piece of memory. openSource refuses what readWholeFile
  // refuses, without blocking, but never for the file's size. openOutput
  // resolves the path as writeWholeFile does and fails as it would before a
  // byte is written.
  virtual std::unique_ptr<SourceStream> openSource(const QString& path) = 0;
  virtual std::unique_ptr<OutputStream> openOutput(const QString& path,
                                                   SourcePermissions source = std::nullopt) = 0;

  // Writes bytes ahead as the next content of the output at path, as far
  // as that changes nothing at path: into a temporary file beside it. The
  // outputs staged are then placed in the order of their turns, each by
  // the thread that runs the turns. Nothing where the file system writes
  // nothing ahead, or could not this time: the output's turn then writes
  // it as usual and reports what goes wrong. May be called from several
  // threads at once; never throws.
  virtual std::unique_ptr<StagedOutput> stageOutput(const QString& /*path*/, QByteArrayView /*bytes*/,
                                                    SourcePermissions /*source*/) {
    return nullptr;
  }

  // Makes the folders that the relative path below names inside folder, one
  // level at a time, where they are missing, as mkdir -p would, but follows
  // no link below folder: a link where one of them goes fails with
  // LinkNotFollowed. folder itself is walked as an output's folder is.
  // Throws Failure.
  virtual void makeFoldersBelow(const QString& folder, const QString& below) = 0;

  // What the path is. Throws Failure when the path cannot be examined.
  virtual PathKind pathKind(const QString& path) = 0;

  // Names of the real directories directly inside folder (symbolic links
  // not followed), sorted by name. Throws Failure PermissionDenied (70) or
  // PathNotFound (76) when the folder cannot be listed.
  virtual QStringList subFolderNames(const QString& folder) = 0;

  // The entries of folder whose names match the wildcard pattern ("*", "?";
  // "*.*" matches every name) and that are, links followed, existing
  // regular files, in the scan's name order (SortNamesForScan), each with
  // the kind pathKind() would give it where the listing reported the
  // entry's type. Empty when the folder cannot be opened. Asks about each
  // entry only as much as the listing itself does not tell, so a folder of
  // plain files costs one listing and no lookup per file.
  virtual QList<ListedFile> regularFilesMatching(const QString& folder,
                                                 const QString& pattern) = 0;

  // How outputs written from now on treat an old version that no trash can
  // keep. An existing output's old version goes to the trash (see
  // platform/old_version.h) before anything replaces it; the rule is
  // KeepOrRefuse until it is set.
  virtual void setOldVersionRule(OldVersionRule /*rule*/) {}

  // A run's outputs are written between beginRun() and endRun(). An output
  // that a later row of the run replaces is the run's own fresh result, and
  // no trash keeps it. A run begins and ends keeping old versions
  // (KeepOrRefuse).
  virtual void beginRun() {}
  virtual void endRun() {}

  // From now until it is given nullptr, check is asked about every file
  // that an output is about to replace, before anything is written; the
  // answer says whether it will be. A file system that answers false leaves
  // the check to its caller, who then has to examine each output first.
  virtual bool checkExistingOutputsWith(const ExistingOutputCheck* /*check*/) { return false; }

  // True when the calls may come from several threads at once; a run then
  // prepares later files on worker threads. A double that scripts its
  // answers keeps to one thread unless it says otherwise.
  virtual bool allowsConcurrentUse() const { return false; }
};

// The file system of the machine.
FileSystem& RealFileSystem();

// How a path of the program's text is passed to the operating system.
QByteArray NativePath(const QString& path);
QString PathFromNative(QByteArrayView native);

}  // namespace quillorn
