#include "platform/real_file_system.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "platform/atomic_write.h"
#include "platform/code_page.h"
#include "platform/failure.h"
#include "platform/file_source.h"
#include "platform/folders_below.h"
#include "platform/old_version.h"
#include "platform/stat_status.h"
#include "platform/temporary_file.h"
#include "platform/unique_fd.h"
#include "platform/whole_text_memory.h"

namespace quillorn {
namespace {

// Bytes of address space the process is already using.
qint64 AddressSpaceInUse() {
  FILE* statm = std::fopen("/proc/self/statm", "re");
  if (!statm) return 0;
  long pages = 0;
  const int read = std::fscanf(statm, "%ld", &pages);
  std::fclose(statm);
  return read == 1 ? qint64(pages) * sysconf(_SC_PAGESIZE) : 0;
}

// Room for a file's bytes.
QByteArray Allocated(qint64 size) {
  try {
    return QByteArray(size, Qt::Uninitialized);
  } catch (const std::bad_alloc&) {
    throw Failure(FailureKind::OutOfMemory);
  }
}

// Reads a file of unknown length to its end, within the memory limit.
QByteArray ReadToEnd(int fd) {
  constexpr qint64 kChunk = 65536;
  const qint64 largest = LargestReadableFile();
  QByteArray bytes;
  for (;;) {
    const qint64 had = bytes.size();
    if (had > largest) throw Failure(FailureKind::OutOfMemory);
    try {
      bytes.resize(had + kChunk);
    } catch (const std::bad_alloc&) {
      throw Failure(FailureKind::OutOfMemory);
    }
    const qint64 got = ReadFully(fd, bytes.data() + had, kChunk);
    bytes.truncate(had + got);
    if (got < kChunk) return bytes;
  }
}

}  // namespace

qint64 LargestReadableFile() {
  const qint64 physical = qint64(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
  std::optional<qint64> address_space_left;
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    address_space_left = qint64(limit.rlim_cur) - AddressSpaceInUse();
  return LargestFileToHold(physical, address_space_left);
}

QByteArray NativePath(const QString& path) { return EncodeLosslessUtf8(path); }
QString PathFromNative(QByteArrayView native) { return DecodeLosslessUtf8(native); }

std::optional<PathStatus> LinuxFileSystem::status(const QString& path) {
  struct stat info {};
  if (path.isEmpty()) return std::nullopt;
  if (::stat(NativePath(path).constData(), &info) == 0) return StatusFrom(info);
  if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
  ThrowErrno(errno);
}

QByteArray LinuxFileSystem::readWholeFile(const QString& path) {
  struct stat info {};
  const UniqueFd fd = OpenRegularFile(NativePath(path), info);
  // The size of the file opened, whatever a listing said before: one whose
  // text would not fit is refused before a byte of it is read.
  const qint64 size = info.st_size;
  if (size > LargestReadableFile()) throw Failure(FailureKind::OutOfMemory);
  // Kernel files (/proc and the like) report a size of 0 whatever they hold.
  if (size == 0) return ReadToEnd(fd.get());

  QByteArray bytes = Allocated(size);
  // At most the stat'ed length is read, so a growing file cannot make the
  // read endless; a file that shrank meanwhile gives what is there.
  bytes.truncate(ReadFully(fd.get(), bytes.data(), size));
  return bytes;
}

// The output's target, once the run's check lets a file already there be
// replaced.
OutputTarget LinuxFileSystem::findOutput(const QString& path) {
  OutputTarget target = outputFolder_.find(NativePath(path));
  const ExistingOutputCheck* check = existingOutputCheck_;
  if (check && target.existing) check->check(StatusFrom(*target.existing));
  return target;
}

// Runs a write into the output folder held, once more where that folder
// was removed meanwhile: the path is then walked as it is now.
template <class Write>
auto LinuxFileSystem::inOutputFolder(Write&& write) {
  try {
    return write();
  } catch (const Failure&) {
    if (!outputFolder_.letGoIfRemoved()) throw;
  }
  return write();
}

WriteOutcome LinuxFileSystem::writeWholeFile(const QString& path, QByteArrayView bytes,
                                     SourcePermissions source) {
  return inOutputFolder([&] {
    return WriteFileAtomically(findOutput(path), bytes, source, oldVersionRule_, &runOutputs_);
  });
}

void LinuxFileSystem::makeFoldersBelow(const QString& folder, const QString& below) {
  MakeFoldersBelow(NativePath(folder), NativePath(below));
}

std::unique_ptr<SourceStream> LinuxFileSystem::openSource(const QString& path) {
  return std::make_unique<FileSource>(NativePath(path));
}

std::unique_ptr<OutputStream> LinuxFileSystem::openOutput(const QString& path,
                                                          SourcePermissions source) {
  return inOutputFolder([&]() -> std::unique_ptr<OutputStream> {
    return std::make_unique<AtomicOutput>(findOutput(path), AtomicOutput::Comparison::AsWritten,
                                          source, oldVersionRule_, &runOutputs_);
  });
}

std::unique_ptr<StagedOutput> LinuxFileSystem::stageOutput(const QString& path, QByteArrayView bytes,
                                                           SourcePermissions source) {
  try {
    std::optional<OutputTarget> target = outputFolder_.findInHeldFolder(NativePath(path));
    if (!target) return nullptr;
    auto output = std::make_unique<AtomicOutput>(std::move(*target), AtomicOutput::Comparison::AsWritten,
                                                 source, oldVersionRule_, &runOutputs_);
    if (!output->canFinishAhead()) return nullptr;
    output->write(bytes);
    return std::make_unique<LinuxStagedOutput>(std::move(output), stagedDurability_, existingOutputCheck_);
  } catch (...) {
    // Written in its turn, which reports what went wrong.
    return nullptr;
  }
}

bool LinuxFileSystem::checkExistingOutputsWith(const ExistingOutputCheck* check) {
  existingOutputCheck_ = check;
  return true;
}

void LinuxFileSystem::beginRun() {
  oldVersionRule_ = OldVersionRule::KeepOrRefuse;
  runOutputs_.begin();
  outputFolder_.begin();
  HoldUmaskForRun();
  HoldTrashFoldersForRun();
}

void LinuxFileSystem::endRun() {
  oldVersionRule_ = OldVersionRule::KeepOrRefuse;
  runOutputs_.end();
  outputFolder_.end();
  ReleaseUmask();
  ReleaseTrashFolders();
}

FileSystem& RealFileSystem() {
  static LinuxFileSystem file_system;
  return file_system;
}

}  // namespace quillorn
