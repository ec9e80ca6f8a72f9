// CryptoLibrary: the primitives a back end takes from its library (openssl/ on the desktop,
// mbedtls/ in the browser, where libcrypto weighs too much); exactly one is linked.
#pragma once

#include <cstdint>
#include <span>

#include "engine/crypto/Aes128Cbc.h"
#include "engine/crypto/Bytes.h"

namespace engine {

/// The callers here check the sizes first; each call returns false when the library refuses.
class CryptoLibrary {
 public:
  /// Most bytes one call gets from Random (getentropy's limit).
  static constexpr std::size_t RANDOM_CHUNK = 256;

  /// AES-128-CBC from `iv` over `in` (1 to INT_MAX whole blocks) into `out` (as long), no padding.
  static bool Aes128Cbc(const Aes128Cbc::Key& key, const Aes128Cbc::Iv& iv, ByteView in,
                        std::span<std::uint8_t> out, bool encrypt);
  /// PBKDF2-HMAC-SHA1 with `iterations` >= 1 into `out` (at most INT_MAX bytes); inputs up to
  /// INT_MAX bytes, possibly empty (with a null data pointer).
  static bool Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::span<std::uint8_t> out);
  /// Fills `out` (1 to RANDOM_CHUNK bytes) from the system's cryptographic generator.
  static bool Random(std::span<std::uint8_t> out);
};

}  // namespace engine
