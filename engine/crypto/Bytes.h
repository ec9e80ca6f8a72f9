// Bytes: the byte buffers the crypto module takes and gives.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

}  // namespace engine
