/*
 * Rejects out-of-range arguments before allocating anything, then has CryptoLibrary fill a buffer
 * of exactly the requested length.
 */
#include "engine/crypto/Pbkdf2.h"

#include <climits>
#include <string>

#include "engine/crypto/CryptoError.h"
#include "engine/crypto/CryptoLibrary.h"

namespace engine {

Bytes Pbkdf2::HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length) {
  if (iterations < 1)
    throw CryptoError("Failed to derive a key: " + std::to_string(iterations) + " iterations.");
  if (password.size() > INT_MAX || salt.size() > INT_MAX || length > INT_MAX)
    throw CryptoError("Failed to derive a key: input or output too long.");
  // Placed after the checks, so zero iterations throw even when no bytes are wanted.
  if (length == 0) return {};
  Bytes out(length);
  if (!CryptoLibrary::Pbkdf2HmacSha1(password, salt, iterations, out))
    throw CryptoError("Failed to derive a key: the library refused.");
  return out;
}

}  // namespace engine
