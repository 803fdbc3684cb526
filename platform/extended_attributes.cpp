#include "platform/extended_attributes.h"

#include <sys/xattr.h>

#include <QByteArray>
#include <QList>
#include <cerrno>
#include <optional>

#include "platform/failure.h"

namespace quillorn {
namespace {

constexpr char kAccessAcl[] = "system.posix_acl_access";

// What one of the *xattr calls answers, in a buffer grown until the answer
// fits (another process may add to it between the calls). Nothing on a
// failure, with errno set.
template <class Call>
std::optional<QByteArray> Fetched(Call call) {
  for (;;) {
    const ssize_t size = call(nullptr, 0);
    if (size < 0) return std::nullopt;
    if (size == 0) return QByteArray();
    QByteArray buffer(size, Qt::Uninitialized);
    const ssize_t got = call(buffer.data(), size_t(buffer.size()));
    if (got >= 0) return buffer.left(got);
    if (errno != ERANGE) return std::nullopt;
  }
}

// None where the file system has no extended attributes.
QList<QByteArray> NamesOf(int fd) {
  const auto list =
      Fetched([fd](char* buffer, size_t size) { return ::flistxattr(fd, buffer, size); });
  if (!list) {
    if (errno == EOPNOTSUPP) return {};
    ThrowErrno(errno);
  }
  QList<QByteArray> names = list->split('\0');
  names.removeAll(QByteArray());  // after the last name's '\0'
  return names;
}

bool BelongsToTheOldContent(const QByteArray& name) {
  return name == "security.capability" || name == "security.ima" || name == "security.evm";
}

// The new file is the user's own while its attributes are set, so a
// refusal comes from the file system, a security module, or a privilege
// the user lacks (security.*, trusted.*). The access ACL is no attribute
// to pass over: without it, the owning group could do what the ACL's mask
// let named users do.
bool PassedOver(const QByteArray& name, int error) {
  if (error == EOPNOTSUPP) return true;
  return name != kAccessAcl && (error == EPERM || error == EACCES);
}

// Nothing where the file has no attribute of that name (any more), or it
// is passed over.
std::optional<QByteArray> ValueOf(int fd, const QByteArray& name) {
  const auto value = Fetched([fd, &name](char* buffer, size_t size) {
    return ::fgetxattr(fd, name.constData(), buffer, size);
  });
  if (!value && errno != ENODATA && !PassedOver(name, errno)) ThrowErrno(errno);
  return value;
}

void Set(int fd, const QByteArray& name, const QByteArray& value) {
  if (::fsetxattr(fd, name.constData(), value.constData(), size_t(value.size()), 0) != 0 &&
      !PassedOver(name, errno))
    ThrowErrno(errno);
}

}  // namespace

void CopyExtendedAttributes(int from_fd, int to_fd) {
  for (const QByteArray& name : NamesOf(from_fd)) {
    if (name == kAccessAcl || BelongsToTheOldContent(name)) continue;
    if (const std::optional<QByteArray> value = ValueOf(from_fd, name)) Set(to_fd, name, *value);
  }
}

void CopyAccessAcl(int from_fd, int to_fd) {
  if (const std::optional<QByteArray> acl = ValueOf(from_fd, kAccessAcl))
    return Set(to_fd, kAccessAcl, *acl);
  // Asked first, as a file system that keeps attributes read-only refuses
  // removing even one that is not there.
  if (::fgetxattr(to_fd, kAccessAcl, nullptr, 0) < 0) return;
  if (::fremovexattr(to_fd, kAccessAcl) != 0 && errno != ENODATA) ThrowErrno(errno);
}

}  // namespace quillorn
