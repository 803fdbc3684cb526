#pragma once

namespace quillorn {

// Extended attributes handed from an old file to the one that replaces it.
// Attributes that give or vouch for something the new content has not
// earned are left behind, as setuid is: a file capability grants
// privileges, and the integrity measures (security.ima, security.evm) hold
// for the old bytes only. An attribute the file system does not support,
// or that it, a security module or a missing privilege refuses (only root
// may set trusted.* and most of security.*), is passed over: a copy on that
// file system could not keep it either. The access ACL alone must be kept
// where the file system has ACLs at all: a refused ACL throws Failure, as
// any other failure does.

// Copies every extended attribute of the file open as from_fd, but its
// access ACL, to the file open as to_fd.
void CopyExtendedAttributes(int from_fd, int to_fd);

// Gives the file open as to_fd the access ACL of the file open as from_fd,
// or none where that has none (a folder's default ACL gives a file one on
// creation). A chmod rewrites an ACL's mask: this comes after it.
void CopyAccessAcl(int from_fd, int to_fd);

}  // namespace quillorn
