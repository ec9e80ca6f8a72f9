// Pbkdf2: key derivation from a pass phrase (RFC 2898) with HMAC-SHA1.
#pragma once

#include <cstddef>

#include "engine/crypto/Bytes.h"

namespace engine {

class Pbkdf2 {
 public:
  /// `length` bytes derived from `password` and `salt` with `iterations` rounds (>= 1). One call
  /// gives one continuous output: split it yourself to get a key and an IV. Throws CryptoError.
  static Bytes HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length);
};

}  // namespace engine
