// Applies one operation to one file through the core, so that its time and
// peak memory can be taken from outside (/usr/bin/time -v) and set beside
// cat and sed on the same file:
//   quillorn_apply_file line-starts|find-and-replace SOURCE OUTPUT

#include <cstdio>
#include <cstring>

#include "platform/failure.h"
#include "platform/real_file_system.h"
#include "text_ops/operations.h"

int main(int argc, char** argv) {
  using namespace quillorn;
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s line-starts|find-and-replace SOURCE OUTPUT\n", argv[0]);
    return 2;
  }
  const Operation operation = std::strcmp(argv[1], "line-starts") == 0
                                  ? Operation(op::AddToLineStarts{QStringLiteral("> ")})
                                  : Operation(op::FindAndReplace{QStringLiteral("e"), QStringLiteral("E")});
  try {
    ApplyOperation(RealFileSystem(), operation, QString::fromLocal8Bit(argv[2]),
                   QString::fromLocal8Bit(argv[3]));
  } catch (const Failure& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
  }
  return 0;
}
