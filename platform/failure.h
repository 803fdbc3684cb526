#pragma once

#include <QString>
#include <exception>
#include <string>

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
};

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

 private:
  FailureKind kind_;
  QString description_;
  std::string what_;
};

// Maps an errno value to the failure the user is shown.
Failure FailureFromErrno(int error_number);
[[noreturn]] void ThrowErrno(int error_number);

}  // namespace quillorn
