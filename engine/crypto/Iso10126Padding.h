// Iso10126Padding: N = 1..16 bytes to the next whole block, N - 1 random fillers then N itself.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "engine/crypto/Bytes.h"

namespace engine {

class Iso10126Padding {
 public:
  static constexpr int BLOCK_SIZE = 16;
  /// Fills the filler bytes; SecureRandom::Fill unless a caller pins them (tests).
  using Filler = std::function<void(std::span<std::uint8_t>)>;

  /// Appends 16 - (size mod 16) bytes: a whole block when `data` already ends on a block.
  static void Pad(Bytes& data, const Filler& filler = {});
  /// Checks the last byte N (1 to 16, at most the size) and drops N bytes; fillers are not
  /// checked, as the scheme asks. Throws CryptoError without touching `data` when N is bad.
  static void Unpad(Bytes& data);
};

}  // namespace engine
