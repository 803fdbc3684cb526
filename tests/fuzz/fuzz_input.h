#pragma once

// Splits a fuzzer's bytes into text fields at 0x00 separators and decodes
// each in the program's code page, so every field may hold any character.

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "platform/code_page.h"

namespace quillorn::fuzz {

inline QList<QString> Fields(const uint8_t* data, size_t size, int count) {
  QList<QByteArray> parts =
      QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0');
  QList<QString> fields;
  for (int i = 0; i < count; ++i) fields << (i < parts.size() ? DecodeLosslessUtf8(parts[i]) : QString());
  return fields;
}

// Aborts the fuzzer with a readable message when a property fails.
#define FUZZ_CHECK(condition)                                              \
  do {                                                                     \
    if (!(condition)) {                                                    \
      fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, \
              __LINE__);                                                   \
      abort();                                                             \
    }                                                                      \
  } while (false)

}  // namespace quillorn::fuzz
