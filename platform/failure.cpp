/*
 * Maps each FailureKind to its fixed description and error number, builds Failures carrying those
 * descriptions, and turns errno values into Failures. ThrowErrno is the path system-call wrappers
 * take: the errno goes through FailureFromErrno and the result is thrown.
 */
#include "platform/failure.h"

#include <cerrno>

namespace quillorn {

QString DescriptionOf(FailureKind kind) {
  switch (kind) {
    case FailureKind::FileNotFound: return QStringLiteral("File not found");
    case FailureKind::PathNotFound: return QStringLiteral("Path not found");
    case FailureKind::PermissionDenied: return QStringLiteral("Permission denied");
    case FailureKind::DiskFull: return QStringLiteral("Disk full");
    case FailureKind::NotARegularFile: return QStringLiteral("Not a regular file");
    case FailureKind::OutOfMemory: return QStringLiteral("Out of memory");
    case FailureKind::InvalidArgument: return QStringLiteral("Invalid procedure call or argument");
    case FailureKind::Overflow: return QStringLiteral("Overflow");
    case FailureKind::TypeMismatch: return QStringLiteral("Type mismatch");
    case FailureKind::DivisionByZero: return QStringLiteral("Division by zero");
    case FailureKind::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case FailureKind::PathFileAccessError: return QStringLiteral("Path/File access error");
    case FailureKind::InputOutputError: return QStringLiteral("Device I/O error");
    case FailureKind::NoExtension: return QStringLiteral("File name has no extension");
    case FailureKind::UnreadSourceNotReplaced:
      return QStringLiteral(
          "Not written: a file further down the list is this output and has not been read yet");
    case FailureKind::LinkNotFollowed:
      return QStringLiteral("Link not followed: it belongs to another user in a shared folder");
    case FailureKind::OldVersionNotKept:
      return QStringLiteral("Not replaced: its old version could not be kept");
  }
  // Reached only for a value outside the enumerators, since every listed case returns.
  return QStringLiteral("Unknown error");
}

int ErrorNumberOf(FailureKind kind) {
  switch (kind) {
    case FailureKind::FileNotFound: return 53;
    case FailureKind::PathNotFound: return 76;
    case FailureKind::PermissionDenied: return 70;
    case FailureKind::DiskFull: return 61;
    // 75 is shared with PathFileAccessError, UnreadSourceNotReplaced and OldVersionNotKept, as 5
    // is by InvalidArgument and NoExtension; only kind() tells these apart.
    case FailureKind::NotARegularFile: return 75;
    case FailureKind::OutOfMemory: return 7;
    case FailureKind::InvalidArgument: return 5;
    case FailureKind::Overflow: return 6;
    case FailureKind::TypeMismatch: return 13;
    case FailureKind::DivisionByZero: return 11;
    case FailureKind::SubscriptOutOfRange: return 9;
    case FailureKind::PathFileAccessError: return 75;
    case FailureKind::InputOutputError: return 57;
    case FailureKind::NoExtension: return 5;
    case FailureKind::LinkNotFollowed: return 70;
    case FailureKind::UnreadSourceNotReplaced: return 75;
    case FailureKind::OldVersionNotKept: return 75;
  }
  return 0;
}

// Delegates so that a kind-only Failure carries DescriptionOf(kind) as its text.
Failure::Failure(FailureKind kind) : Failure(kind, DescriptionOf(kind)) {}

Failure::Failure(FailureKind kind, QString description)
    : kind_(kind), description_(std::move(description)), what_(description_.toStdString()) {}

void Failure::nameIfUnnamed(const QString& path, PathRole role) {
  // Only the first path is kept, so an inner NamingPath's path survives the outer ones that
  // rethrow.
  if (!path_.isEmpty()) return;
  path_ = path;
  pathRole_ = role;
}

QString ReasonOldVersionNotKept(const Failure& failure) {
  const QString general = DescriptionOf(FailureKind::OldVersionNotKept) + QStringLiteral(": ");
  const QString& description = failure.description();
  // Strips "Not replaced: its old version could not be kept: " when present; that prefix followed
  // by "no trash here" yields "no trash here", and text without the prefix comes back whole.
  return description.startsWith(general) ? description.mid(general.size()) : description;
}

Failure FailureFromErrno(int error_number) {
  switch (error_number) {
    case ENOENT: return Failure(FailureKind::FileNotFound);
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return Failure(FailureKind::PathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return Failure(FailureKind::PermissionDenied);
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return Failure(FailureKind::DiskFull);
    case ENOMEM: return Failure(FailureKind::OutOfMemory);
    case EISDIR: return Failure(FailureKind::PathFileAccessError);
    case EINVAL: return Failure(FailureKind::InvalidArgument);
    // Any errno not listed, such as EIO, becomes InputOutputError.
    default: return Failure(FailureKind::InputOutputError);
  }
}

void ThrowErrno(int error_number) { throw FailureFromErrno(error_number); }

}  // namespace quillorn
