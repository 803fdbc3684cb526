#pragma once

#include <cctype>
#include <string>

namespace quillorn::testing {

// A case's description as a test name, which may hold only letters,
// digits and underscores.
inline std::string AsTestName(std::string text) {
  for (char& c : text)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return text;
}

}  // namespace quillorn::testing
