#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <optional>

#include "platform/unique_fd.h"

namespace quillorn {

// Every temporary file's name starts so ("." hides it from a plain
// listing), which tells a stale one apart from the user's own files.
inline constexpr char kTemporaryPrefix[] = ".quillorn-tmp-";

// A new, empty file for writing an output before it takes the output's
// place. A named one is created with mode 0600, so no other user can open
// it while it is being written; it gets its final mode just before it is
// put in place. An unnamed one no other user can open at all: it may be
// created with its final mode at once.
struct TemporaryFile {
  UniqueFd fd;
  // The hidden name in the output's folder; empty while the file has no
  // name (O_TMPFILE), in which case a killed process leaves nothing behind.
  // While a named one is open, it is locked (flock), which tells it is in
  // use.
  QByteArray name;
  // The mode it was created with is already its final one.
  bool finalMode = false;
};

enum class TemporaryKind {
  UnnamedWherePossible,  // O_TMPFILE, or a hidden name where the file system lacks it
  Named,
};

// Creates the temporary file in the folder open as folder_fd, for the output
// named output_name. An unnamed one gets final_mode where one is given
// (less the umask, as any new file). On failure fd is invalid and errno
// tells why.
TemporaryFile CreateTemporaryFile(int folder_fd, const QByteArray& output_name,
                                  TemporaryKind kind = TemporaryKind::UnnamedWherePossible,
                                  std::optional<mode_t> final_mode = std::nullopt);

// Gives an unnamed temporary file a hidden name in its folder (nothing to do
// when it has one). Throws Failure.
void NameTemporaryFile(TemporaryFile& temporary, int folder_fd, const QByteArray& output_name);

// Links an unnamed temporary file into its folder as name; fails with EEXIST
// when name is taken. Returns 0 or -1 with errno set.
int LinkUnnamedFile(int fd, int folder_fd, const QByteArray& name);

// Removes a named temporary file; nothing to do for an unnamed one.
void DiscardTemporaryFile(TemporaryFile& temporary, int folder_fd);

// Removes the temporary files that a killed run left in the folder open as
// folder_fd: files of the user's own with the temporary prefix that no
// running process holds open. Done once per folder in a process; the first
// output written into a folder pays for one listing of it.
void RemoveStaleTemporariesOnce(int folder_fd);

// The mode a file created with the mode requested gets: that less the
// process's umask.
mode_t NewFileMode(mode_t requested = 0666);

// While a run is on, the umask is read once, when it begins: a run does not
// change it, and reading it costs several system calls. Outside a run it is
// read each time.
void HoldUmaskForRun();
void ReleaseUmask();

}  // namespace quillorn
