/*
 * Fills the span in chunks, since RAND_bytes takes an int length.
 */
#include "engine/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <climits>

#include "engine/crypto/CryptoError.h"

namespace engine {

void SecureRandom::Fill(std::span<std::uint8_t> out) {
  while (!out.empty()) {
    const std::size_t n = out.size() > INT_MAX ? INT_MAX : out.size();
    // A failure on a later chunk leaves the earlier ones already written.
    if (RAND_bytes(out.data(), static_cast<int>(n)) != 1)
      throw CryptoError("Failed to get random bytes from the system's generator.");
    out = out.subspan(n);
  }
}

}  // namespace engine
