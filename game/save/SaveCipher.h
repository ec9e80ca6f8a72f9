// SaveCipher: AES-128-CBC with ISO 10126 padding, key and IV derived from the save settings.
#pragma once

#include "engine/crypto/Aes128Cbc.h"
#include "engine/crypto/Bytes.h"
#include "game/save/SaveSettings.h"

namespace Utils {

class SaveCipher {
 public:
  /// Bits.
  static constexpr int KEY_SIZE = 128;
  static constexpr int BLOCK_SIZE = 128;
  /// PBKDF2-HMAC-SHA1 rounds.
  static constexpr int ITERATIONS = 1000;

  /// Derives the key and IV (1000 rounds of PBKDF2 each time: make one per use, or keep it).
  explicit SaveCipher(const SaveSettings& settings);

  /// Pads to whole blocks (random fillers) and encrypts: 16 x (n / 16 + 1) bytes for n.
  engine::Bytes Encrypt(engine::ByteView plain) const;
  /// Decrypts and removes the padding; a length that is not whole blocks or a padding length byte
  /// outside 1..16 throws engine::CryptoError.
  engine::Bytes Decrypt(engine::ByteView cipher) const;

 private:
  /// Key = the first keySize / 8 bytes of one PBKDF2 output over the pass phrase and salt, IV =
  /// the next blockSize / 8 bytes.
  static void GenerateKeyAndInitVectorFromPassword(const SaveSettings& settings, int keySize,
                                                   engine::Aes128Cbc::Key& key, int blockSize,
                                                   engine::Aes128Cbc::Iv& initVector);
  static engine::Aes128Cbc CreateAes(const SaveSettings& settings);

  engine::Aes128Cbc aes_;
};

}  // namespace Utils
