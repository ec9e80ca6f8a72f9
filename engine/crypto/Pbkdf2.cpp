/*
 * Checks the arguments, then has OpenSSL derive all the requested bytes in a single call into a
 * buffer of exactly that length.
 */
#include "engine/crypto/Pbkdf2.h"

#include <openssl/evp.h>

#include <climits>
#include <string>

#include "engine/crypto/CryptoError.h"

namespace engine {

Bytes Pbkdf2::HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length) {
  // Refused here, so zero or negative counts never reach the library.
  if (iterations < 1)
    throw CryptoError("Failed to derive a key: " + std::to_string(iterations) + " iterations.");
  // OpenSSL takes these sizes as int, so larger ones are turned away before the casts below could
  // change them.
  if (password.size() > INT_MAX || salt.size() > INT_MAX || length > INT_MAX)
    throw CryptoError("Failed to derive a key: input or output too long.");
  Bytes out(length);
  // An empty span may have a null data pointer; OpenSSL wants a valid one even for length 0.
  static const unsigned char none = 0;
  const char* pw = password.empty() ? reinterpret_cast<const char*>(&none)
                                    : reinterpret_cast<const char*>(password.data());
  const unsigned char* s = salt.empty() ? &none : salt.data();
  if (PKCS5_PBKDF2_HMAC(pw, static_cast<int>(password.size()), s, static_cast<int>(salt.size()), iterations,
                        EVP_sha1(), static_cast<int>(length), out.data()) != 1)
    throw CryptoError("Failed to derive a key: the library refused.");
  return out;
}

}  // namespace engine
