#pragma once

#include <QByteArray>

namespace quillorn {

// Makes the folders that the relative path below names inside folder, one
// level at a time and only where they are missing (new ones get 0777 less
// the umask, as mkdir -p gives them). folder is walked under the link rule,
// as an output's folder is (platform/path_walk.h); below it no link is
// followed: a link, or anything but a folder, where one of the folders
// goes fails, with LinkNotFollowed for a link. A ".." or "." in below is
// refused as PathNotFound, so nothing is made outside folder. Throws Failure.
void MakeFoldersBelow(const QByteArray& folder, const QByteArray& below);

}  // namespace quillorn
