#include "engine/crypto/SecureRandom.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/crypto/CryptoLibrary.h"

// The generator is asked in chunks: a buffer of several, ending in a part of one, is filled to
// its last byte (a chunk left out would stay zero; 1 in 2^56 for the shortest to come out so).
TEST(SecureRandomTest, FillsEveryChunkOfALongBuffer) {
  constexpr std::size_t CHUNK = engine::CryptoLibrary::RANDOM_CHUNK;
  engine::Bytes data(4 * CHUNK + 7, 0);
  engine::SecureRandom::Fill(data);
  for (std::size_t at = 0; at < data.size(); at += CHUNK) {
    const auto end = data.begin() + static_cast<std::ptrdiff_t>(std::min(at + CHUNK, data.size()));
    EXPECT_TRUE(
        std::any_of(data.begin() + static_cast<std::ptrdiff_t>(at), end, [](auto b) { return b != 0; }))
        << "chunk at " << at;
  }
  engine::SecureRandom::Fill({});  // nothing asked, nothing thrown
}
