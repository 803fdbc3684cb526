#pragma once

// PathKind in words, for expectations and failure messages: the marks
// that are set, in the order the struct declares them.

#include <ostream>
#include <string>
#include <utility>

#include "platform/file_system.h"

namespace quillorn {

inline std::string DescribeKind(const PathKind& kind) {
  const std::pair<bool, const char*> marks[] = {
      {kind.dotName, "dot name"},
      {kind.link, "link"},
      {kind.directory, "directory"},
      {kind.regularFile, "regular file"},
      {kind.kernelFileSystem, "kernel file system"},
      {kind.lostAndFound, "lost+found"},
  };
  std::string text;
  for (const auto& [set, mark] : marks) {
    if (!set) continue;
    if (!text.empty()) text += ", ";
    text += mark;
  }
  return text.empty() ? "nothing marked" : text;
}

// Found by GoogleTest through the argument's namespace.
inline void PrintTo(const PathKind& kind, std::ostream* out) {
  *out << '{' << DescribeKind(kind) << '}';
}

}  // namespace quillorn
