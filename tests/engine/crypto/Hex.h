// Hex text to bytes and back, for published test vectors.
#pragma once

#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"

inline engine::Bytes FromHex(std::string_view hex) {
  engine::Bytes out;
  // Setting bit 0x20 folds capitals to lower case, so 'B' and 'b' both give 11. Other characters
  // are not rejected; the caller must pass hex digits only.
  auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  // Takes whole pairs, so an odd last digit is ignored: "abc" gives the single byte 0xab.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>(nibble(hex[i]) * 16 + nibble(hex[i + 1])));
  return out;
}

inline std::string ToHex(engine::ByteView bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

inline engine::Bytes BytesOf(std::string_view text) { return engine::Bytes(text.begin(), text.end()); }
