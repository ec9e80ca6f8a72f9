/*
 * Encrypts and decrypts save data with a key and IV computed once, at construction, from the pass
 * phrase and salt. Equal settings give an equal key and IV, so the output carries neither, and
 * data written under other settings cannot be read back correctly.
 */
#include "game/save/SaveCipher.h"

#include <algorithm>

#include "engine/crypto/Iso10126Padding.h"
#include "engine/crypto/Pbkdf2.h"
#include "game/save/SaveTestSeam.h"

namespace Utils {

namespace {

// The view borrows the string's storage, so the string must outlive it unchanged.
engine::ByteView BytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

SaveCipher::SaveCipher(const SaveSettings& settings) : aes_(CreateAes(settings)) {}

engine::Aes128Cbc SaveCipher::CreateAes(const SaveSettings& settings) {
  engine::Aes128Cbc::Key key{};
  engine::Aes128Cbc::Iv iv{};
  GenerateKeyAndInitVectorFromPassword(settings, KEY_SIZE, key, BLOCK_SIZE, iv);
  return engine::Aes128Cbc(key, iv);
}

void SaveCipher::GenerateKeyAndInitVectorFromPassword(const SaveSettings& settings, int keySize,
                                                      engine::Aes128Cbc::Key& key, int blockSize,
                                                      engine::Aes128Cbc::Iv& initVector) {
  // Ties the bit sizes to the array sizes: the copies below would overrun key or initVector if
  // they differed.
  static_assert(KEY_SIZE / 8 == engine::Aes128Cbc::KEY_SIZE &&
                BLOCK_SIZE / 8 == engine::Aes128Cbc::BLOCK_SIZE);
  const std::size_t keyBytes = static_cast<std::size_t>(keySize / 8);
  const std::size_t ivBytes = static_cast<std::size_t>(blockSize / 8);
  // One output of 16 + 16 = 32 bytes is split in two; changing the split or the rounds makes
  // existing files undecodable.
  engine::Bytes out = engine::Pbkdf2::HmacSha1(BytesOf(settings.passPhrase), BytesOf(settings.salt),
                                               ITERATIONS, keyBytes + ivBytes);
  std::copy_n(out.begin(), keyBytes, key.begin());
  std::copy_n(out.begin() + static_cast<std::ptrdiff_t>(keyBytes), ivBytes, initVector.begin());
}

engine::Bytes SaveCipher::Encrypt(engine::ByteView plain) const {
  engine::Bytes padded(plain.begin(), plain.end());
  engine::Iso10126Padding::Pad(padded, SaveTestSeam::paddingFiller);
  return aes_.Encrypt(padded);
}

engine::Bytes SaveCipher::Decrypt(engine::ByteView cipher) const {
  engine::Bytes plain = aes_.Decrypt(cipher);
  engine::Iso10126Padding::Unpad(plain);
  return plain;
}

}  // namespace Utils
