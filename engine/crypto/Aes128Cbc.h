// Aes128Cbc: AES with a 128-bit key in CBC mode over whole blocks; padding is the caller's
// business (see Iso10126Padding), so the same cipher serves any padding scheme.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/crypto/Bytes.h"

namespace engine {

class Aes128Cbc {
 public:
  static constexpr std::size_t KEY_SIZE = 16;
  static constexpr std::size_t BLOCK_SIZE = 16;
  using Key = std::array<std::uint8_t, KEY_SIZE>;
  using Iv = std::array<std::uint8_t, BLOCK_SIZE>;

  Aes128Cbc(const Key& key, const Iv& iv) : key_(key), iv_(iv) {}

  /// Each call starts again from the IV. The length must be a multiple of 16 (0 gives 0 bytes);
  /// otherwise, or when the library fails, throws CryptoError.
  Bytes Encrypt(ByteView plain) const;
  Bytes Decrypt(ByteView cipher) const;

 private:
  Bytes Run(ByteView in, bool encrypt) const;

  Key key_;
  Iv iv_;
};

}  // namespace engine
