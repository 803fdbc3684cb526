/*
 * Decodes the raw bytes the system hands the process, its arguments and its working folder, into
 * QStrings through PathFromNative.
 */
#include "platform/process_start.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "platform/file_system.h"

namespace quillorn {

QStringList ArgumentsFromNative(int argc, const char* const* argv) {
  QStringList arguments;
  arguments.reserve(argc);
  for (int i = 0; i < argc; ++i) arguments.append(PathFromNative(QByteArrayView(argv[i])));
  return arguments;
}

QString CurrentFolder() {
  // getcwd(nullptr, 0) allocates a buffer of the size the path needs.
  const std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
  // A null from getcwd frees nothing and reads as no folder.
  return folder ? PathFromNative(QByteArrayView(folder.get())) : QString();
}

}  // namespace quillorn
