/*
 * Both directions share Run, which checks the length, allocates an output as long as the input and
 * passes the stored key and IV to CryptoLibrary, turning a false result into a CryptoError.
 */
#include "engine/crypto/Aes128Cbc.h"

#include <climits>
#include <string>

#include "engine/crypto/CryptoError.h"
#include "engine/crypto/CryptoLibrary.h"

namespace engine {

Bytes Aes128Cbc::Encrypt(ByteView plain) const { return Run(plain, true); }

Bytes Aes128Cbc::Decrypt(ByteView cipher) const { return Run(cipher, false); }

Bytes Aes128Cbc::Run(ByteView in, bool encrypt) const {
  const char* what = encrypt ? "encrypt" : "decrypt";
  if (in.size() % BLOCK_SIZE != 0)
    throw CryptoError(std::string("Failed to ") + what + ": " + std::to_string(in.size()) +
                      " bytes is not a whole number of 16-byte blocks.");
  if (in.size() > INT_MAX) throw CryptoError(std::string("Failed to ") + what + ": input too long.");
  // Zero passes the modulo test above, but the library call takes at least one block, so empty
  // input ends here.
  if (in.empty()) return {};

  Bytes out(in.size());
  if (!CryptoLibrary::Aes128Cbc(key_, iv_, in, out, encrypt))
    throw CryptoError(std::string("Failed to ") + what + ": the library refused.");
  return out;
}

}  // namespace engine
