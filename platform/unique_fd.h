#pragma once

#include <unistd.h>

#include <memory>
#include <utility>

namespace quillorn {

// Owns a file descriptor and closes it when it goes; -1 stands for none.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// A file descriptor owned by everyone holding a copy, closed when the last
// copy goes: a folder held open for a whole run, shared by every output
// found in it.
class SharedFd {
 public:
  SharedFd() = default;
  SharedFd(UniqueFd&& fd) : fd_(std::make_shared<UniqueFd>(std::move(fd))) {}  // NOLINT: taking ownership

  int get() const { return fd_ ? fd_->get() : -1; }
  bool valid() const { return get() >= 0; }

 private:
  std::shared_ptr<const UniqueFd> fd_;
};

}  // namespace quillorn
