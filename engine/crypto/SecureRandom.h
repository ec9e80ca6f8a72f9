// SecureRandom: unpredictable bytes from the system's cryptographic generator.
#pragma once

#include <cstdint>
#include <span>

namespace engine {

class SecureRandom {
 public:
  /// Fills `out`; throws CryptoError when the generator cannot deliver.
  static void Fill(std::span<std::uint8_t> out);
};

}  // namespace engine
