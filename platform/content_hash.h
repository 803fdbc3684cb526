#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <memory>
#include <optional>

namespace quillorn {

// A 64-bit hash of a file's content, fed piece by piece, that stays the
// same across runs, machines and versions of the program (XXH3, whose
// output is fixed and published for every platform): a run records it for each output
// it writes, and a later undo compares it with the file found there.
class ContentHash {
 public:
  ContentHash();
  ~ContentHash();
  ContentHash(ContentHash&&) noexcept;
  ContentHash& operator=(ContentHash&&) noexcept;

  void add(QByteArrayView piece);
  quint64 value() const;

  static quint64 Of(QByteArrayView bytes);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The hash of the whole content of the file open as fd, read from its
// start; nothing when it cannot be read.
std::optional<quint64> HashOfFile(int fd);

}  // namespace quillorn
