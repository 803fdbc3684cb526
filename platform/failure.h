#pragma once

#include <QString>
#include <exception>
#include <string>
#include <utility>

namespace quillorn {

// The kinds of failure the program tells the user about. Each kind has one
// fixed, plain description; the error number is the classic runtime error
// code some callers test for (70 permission denied, 76 path not found).
enum class FailureKind {
  FileNotFound,
  PathNotFound,
  PermissionDenied,
  DiskFull,
  NotARegularFile,
  OutOfMemory,
  InvalidArgument,
  Overflow,
  TypeMismatch,
  DivisionByZero,
  SubscriptOutOfRange,
  PathFileAccessError,
  InputOutputError,
  NoExtension,
  LinkNotFollowed,
  UnreadSourceNotReplaced,
  OldVersionNotKept,
};

// Which of a run's paths a failure concerns.
enum class PathRole { Unknown, Source, Output, Folder };

QString DescriptionOf(FailureKind kind);
int ErrorNumberOf(FailureKind kind);

// The one exception type of the program. Lower procedures let it through;
// reporting procedures catch it at their steps and report its description.
class Failure : public std::exception {
 public:
  explicit Failure(FailureKind kind);
  Failure(FailureKind kind, QString description);

  FailureKind kind() const { return kind_; }
  const QString& description() const { return description_; }
  int errorNumber() const { return ErrorNumberOf(kind_); }
  const char* what() const noexcept override { return what_.c_str(); }

  // The path that failed, as far as the code that let the failure through
  // knew it; empty when none did.
  const QString& path() const { return path_; }
  PathRole pathRole() const { return pathRole_; }
  // Names the path, unless a lower level named one already.
  void nameIfUnnamed(const QString& path, PathRole role);

 private:
  FailureKind kind_;
  QString description_;
  std::string what_;
  QString path_;
  PathRole pathRole_ = PathRole::Unknown;
};

// What an OldVersionNotKept failure adds to its description: why no trash
// could keep the old version.
QString ReasonOldVersionNotKept(const Failure& failure);

// Runs body; a failure that leaves it names path unless it names one already.
template <class Body>
decltype(auto) NamingPath(const QString& path, PathRole role, Body&& body) {
  try {
    return std::forward<Body>(body)();
  } catch (Failure& failure) {
    failure.nameIfUnnamed(path, role);
    throw;
  }
}

// Maps an errno value to the failure the user is shown.
Failure FailureFromErrno(int error_number);
[[noreturn]] void ThrowErrno(int error_number);

}  // namespace quillorn
