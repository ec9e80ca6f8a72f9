/*
 * Checks the padding that fills data up to whole 16-byte blocks and stores the number of added
 * bytes in the last one. Pad and Unpad are run as a round trip with a known filler, then Unpad is
 * given bad endings, and last the default random fillers are tried.
 */
#include "engine/crypto/Iso10126Padding.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/crypto/CryptoError.h"
#include "engine/crypto/SecureRandom.h"

using engine::Bytes;
using engine::Iso10126Padding;

TEST(Iso10126PaddingTest, PadsToTheNextWholeBlockWithFillersThenTheCount) {
  struct Case {
    std::size_t size, padded;
  };
  // Data that already fills its blocks gets a whole extra one, as 16 becomes 32, so there is a
  // count byte to read back in every case.
  const Case cases[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}, {31, 32}, {32, 48}, {33, 48}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    Bytes data(c.size, 0x41);
    // 99 matches no expected filler count, so a filler that is never called is noticed.
    std::size_t asked = 99;
    Iso10126Padding::Pad(data, [&](std::span<std::uint8_t> fill) {
      asked = fill.size();
      std::fill(fill.begin(), fill.end(), 0xEE);
    });
    // For 17 bytes padded to 32 this is 15: fourteen fillers, then a last byte of 15.
    const std::size_t n = c.padded - c.size;
    ASSERT_EQ(data.size(), c.padded);
    EXPECT_EQ(asked, n - 1);
    EXPECT_EQ(data.back(), n);
    EXPECT_TRUE(std::all_of(data.begin(), data.begin() + c.size, [](auto b) { return b == 0x41; }));
    EXPECT_TRUE(std::all_of(data.begin() + c.size, data.end() - 1, [](auto b) { return b == 0xEE; }));

    Iso10126Padding::Unpad(data);
    EXPECT_EQ(data, Bytes(c.size, 0x41));
  }
}

TEST(Iso10126PaddingTest, UnpadRefusesALengthByteOutsideOneToSixteenOrTheData) {
  struct Case {
    const char* name;
    Bytes data;
  };
  // Each row isolates one reason. Seventeen sits in 32 bytes, so only the upper bound can refuse
  // it; 9 is within the bounds but exceeds its three bytes.
  const Case cases[] = {
      {"zero", Bytes(16, 0)},
      {"seventeen", Bytes(32, 17)},
      {"high byte", Bytes(16, 0xFF)},
      {"longer than the data", Bytes{1, 2, 9}},
      {"empty", Bytes{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes data = c.data;
    EXPECT_THROW(Iso10126Padding::Unpad(data), engine::CryptoError);
    // A refusal must leave the data as it was, with nothing cut off before the check.
    EXPECT_EQ(data, c.data);
  }
  // Sixteen over a single block leaves nothing, which is valid.
  Bytes whole(16, 16);
  Iso10126Padding::Unpad(whole);
  EXPECT_TRUE(whole.empty());
}

TEST(Iso10126PaddingTest, DefaultFillersComeFromTheSystemGenerator) {
  Bytes a(16, 0), b(16, 0);
  // Two independent draws of 16 random bytes agree with a chance of 1 in 2^128, so equality means
  // the generator did not fill them.
  engine::SecureRandom::Fill(a);
  engine::SecureRandom::Fill(b);
  EXPECT_NE(a, b);

  // Fifteen fillers each time: two paddings of the same data differ only there.
  Bytes first, second;
  // Without a filler argument Pad uses its default source; empty data becomes one full block.
  Iso10126Padding::Pad(first);
  Iso10126Padding::Pad(second);
  EXPECT_EQ(first.back(), 16);
  EXPECT_EQ(second.back(), 16);
  EXPECT_NE(first, second);
}
