/*
 * Computes the content hash with XXH3's 64-bit streaming state, held behind a pointer so that the
 * header needs no xxhash types. A whole file is hashed by reading it from offset zero.
 */
#include "platform/content_hash.h"

#include <unistd.h>

#include <cerrno>

// Inlined whole: no library to link, and the hot loop is compiled here.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace quillorn {

struct ContentHash::State {
  XXH3_state_t xxh;
};

// The streaming state must be reset before the first add, so the constructor does that.
ContentHash::ContentHash() : state_(std::make_unique<State>()) { XXH3_64bits_reset(&state_->xxh); }
ContentHash::~ContentHash() = default;
ContentHash::ContentHash(ContentHash&&) noexcept = default;
ContentHash& ContentHash::operator=(ContentHash&&) noexcept = default;

void ContentHash::add(QByteArrayView piece) {
  XXH3_64bits_update(&state_->xxh, piece.data(), size_t(piece.size()));
}

quint64 ContentHash::value() const { return XXH3_64bits_digest(&state_->xxh); }

quint64 ContentHash::Of(QByteArrayView bytes) { return XXH3_64bits(bytes.data(), size_t(bytes.size())); }

std::optional<quint64> HashOfFile(int fd) {
  ContentHash hash;
  char buffer[128 * 1024];
  off_t offset = 0;
  for (;;) {
    // pread starts at offset zero wherever the descriptor's own position stands, and leaves that
    // position unchanged; an interrupted read is retried.
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return hash.value();
    hash.add(QByteArrayView(buffer, got));
    offset += got;
  }
}

}  // namespace quillorn
