/*
 * Pads a buffer in place to whole 16-byte blocks and strips that padding again, using the last
 * byte as the count.
 */
#include "engine/crypto/Iso10126Padding.h"

#include <string>

#include "engine/crypto/CryptoError.h"
#include "engine/crypto/SecureRandom.h"

namespace engine {

void Iso10126Padding::Pad(Bytes& data, const Filler& filler) {
  // 20 bytes give n = 12: 11 fillers, then the byte 12, 32 in all.
  const std::size_t n = BLOCK_SIZE - data.size() % BLOCK_SIZE;
  const std::size_t start = data.size();
  data.resize(start + n);
  // Empty when n is 1, as only the length byte is added.
  std::span<std::uint8_t> fill(data.data() + start, n - 1);
  if (filler)
    filler(fill);
  else
    SecureRandom::Fill(fill);
  data.back() = static_cast<std::uint8_t>(n);
}

void Iso10126Padding::Unpad(Bytes& data) {
  if (data.empty()) throw CryptoError("Failed to remove the padding: there is no data.");
  const std::size_t n = data.back();
  if (n < 1 || n > BLOCK_SIZE || n > data.size())
    throw CryptoError("Failed to remove the padding: its length byte is " + std::to_string(n) +
                      ", not 1 to 16 (wrong key or not our data).");
  data.resize(data.size() - n);
}

}  // namespace engine
