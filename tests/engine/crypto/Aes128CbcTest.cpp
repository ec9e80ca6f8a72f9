/*
 * Checks AES-128 in CBC mode against a published vector in both directions, and checks that
 * incomplete blocks are refused. The vector is kept as hex text and converted on the way in and
 * out, so a mismatch prints readably. One cipher object serves several calls, which shows that no
 * state carries over from one to the next.
 */
#include "engine/crypto/Aes128Cbc.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/crypto/CryptoError.h"
#include "tests/engine/crypto/Hex.h"

using engine::Aes128Cbc;

namespace {

// NIST SP 800-38A, F.2.1 / F.2.2: CBC-AES128, four blocks.
const char* KEY = "2b7e151628aed2a6abf7158809cf4f3c";
const char* IV = "000102030405060708090a0b0c0d0e0f";
const char* PLAIN =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
const char* CIPHER =
    "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
    "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7";

// The hex decodes to vectors, while the cipher takes its own key and IV types, so the bytes are
// copied over. std::copy checks no bounds: the constants must not decode to more than 16 bytes.
Aes128Cbc NistCipher() {
  Aes128Cbc::Key key{};
  Aes128Cbc::Iv iv{};
  engine::Bytes k = FromHex(KEY), v = FromHex(IV);
  std::copy(k.begin(), k.end(), key.begin());
  std::copy(v.begin(), v.end(), iv.begin());
  return Aes128Cbc(key, iv);
}

}  // namespace

TEST(Aes128CbcTest, MatchesTheNistVectorBothWaysAndEachCallStartsFromTheIv) {
  Aes128Cbc aes = NistCipher();
  EXPECT_EQ(ToHex(aes.Encrypt(FromHex(PLAIN))), CIPHER);
  EXPECT_EQ(ToHex(aes.Decrypt(FromHex(CIPHER))), PLAIN);
  // A second call is not chained onto the first.
  EXPECT_EQ(ToHex(aes.Encrypt(FromHex(PLAIN))), CIPHER);
  // Only the first block: CBC's first block depends on nothing after it.
  EXPECT_EQ(ToHex(aes.Encrypt(FromHex(std::string(PLAIN).substr(0, 32)))), std::string(CIPHER).substr(0, 32));
  EXPECT_TRUE(aes.Encrypt({}).empty());
}

TEST(Aes128CbcTest, PartialBlocksAreRefusedWithTheirLength) {
  Aes128Cbc aes = NistCipher();
  // Lengths just below and above whole blocks, where a wrong rounding would slip through.
  for (std::size_t n : {1u, 15u, 17u, 33u}) {
    engine::Bytes data(n, 0x41);
    try {
      aes.Decrypt(data);
      // Records the failure without leaving the test, so the remaining lengths are still tried.
      ADD_FAILURE() << n << " bytes decrypted";
    } catch (const engine::CryptoError& e) {
      EXPECT_NE(std::string(e.what()).find(std::to_string(n) + " bytes"), std::string::npos) << e.what();
    }
    EXPECT_THROW(aes.Encrypt(data), engine::CryptoError) << n;
  }
}
