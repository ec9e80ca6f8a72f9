#include "engine/crypto/Pbkdf2.h"

#include <gtest/gtest.h>

#include "engine/crypto/CryptoError.h"
#include "tests/engine/crypto/Hex.h"

using engine::Pbkdf2;

// RFC 6070's vectors for PBKDF2-HMAC-SHA1, and the 32-byte, 1000-round shape the saves use.
TEST(Pbkdf2Test, MatchesPublishedVectors) {
  struct Case {
    std::string_view password, salt;
    int iterations;
    std::size_t length;
    const char* expected;
  };
  using namespace std::string_view_literals;
  const Case cases[] = {
      {"password", "salt", 1, 20, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
      {"password", "salt", 2, 20, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
      {"password", "salt", 4096, 20, "4b007901b765489abead49d926f721d065a429c1"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {"pass\0word"sv, "sa\0lt"sv, 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
      {"password", "salt", 1000, 32, "6e88be8bad7eae9d9e10aa061224034fed48d03fcbad968b56006784539d5214"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.password) + " / " + std::to_string(c.iterations));
    EXPECT_EQ(ToHex(Pbkdf2::HmacSha1(BytesOf(c.password), BytesOf(c.salt), c.iterations, c.length)),
              c.expected);
  }
}

TEST(Pbkdf2Test, LongerOutputContinuesTheShorterAndBadRoundsAreRefused) {
  // Key and IV are two pieces of one output: the first 16 bytes are the 16-byte derivation.
  engine::Bytes whole = Pbkdf2::HmacSha1(BytesOf("pw"), BytesOf("salty"), 1000, 32);
  engine::Bytes first = Pbkdf2::HmacSha1(BytesOf("pw"), BytesOf("salty"), 1000, 16);
  EXPECT_EQ(engine::Bytes(whole.begin(), whole.begin() + 16), first);
  // Empty pass phrases and salts are valid inputs.
  EXPECT_EQ(Pbkdf2::HmacSha1({}, {}, 1, 20).size(), 20u);
  EXPECT_TRUE(Pbkdf2::HmacSha1(BytesOf("pw"), BytesOf("salt"), 1, 0).empty());
  EXPECT_THROW(Pbkdf2::HmacSha1(BytesOf("pw"), BytesOf("salt"), 0, 16), engine::CryptoError);
}
