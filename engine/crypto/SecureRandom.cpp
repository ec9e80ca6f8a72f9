/*
 * Fills the span in pieces of at most RANDOM_CHUNK bytes: 600 bytes take calls of 256, 256 and 88,
 * an empty span none.
 */
#include "engine/crypto/SecureRandom.h"

#include <algorithm>

#include "engine/crypto/CryptoError.h"
#include "engine/crypto/CryptoLibrary.h"

namespace engine {

void SecureRandom::Fill(std::span<std::uint8_t> out) {
  while (!out.empty()) {
    const std::size_t n = std::min(out.size(), CryptoLibrary::RANDOM_CHUNK);
    // On a throw, the pieces filled earlier stay written in the caller's buffer.
    if (!CryptoLibrary::Random(out.first(n)))
      throw CryptoError("Failed to get random bytes from the system's generator.");
    out = out.subspan(n);
  }
}

}  // namespace engine
