#pragma once

#include <QByteArray>

#include "platform/path_walk.h"

namespace quillorn {

// The file an output path finally names, found by the walk that holds every
// link on the way to the link rule (platform/path_walk.h).
using OutputTarget = WalkedPath;

inline OutputTarget FindOutputTarget(const QByteArray& native_path) {
  return WalkPath(native_path);
}

}  // namespace quillorn
