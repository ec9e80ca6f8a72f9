// The browser's crypto back end: Mbed TLS's AES, SHA-1 and PBKDF2, a few kilobytes of wasm, and
// getentropy, which is the browser's crypto.getRandomValues there.
#include "engine/crypto/CryptoLibrary.h"

#include <mbedtls/aes.h>
#include <mbedtls/md.h>
#include <mbedtls/pkcs5.h>
#include <sys/random.h>

namespace engine {

namespace {

// An empty span may have a null data pointer; the library copies from it even for length 0.
const unsigned char* Valid(ByteView bytes) {
  static const unsigned char none = 0;
  return bytes.empty() ? &none : bytes.data();
}

}  // namespace

bool CryptoLibrary::Aes128Cbc(const Aes128Cbc::Key& key, const Aes128Cbc::Iv& iv, ByteView in,
                              std::span<std::uint8_t> out, bool encrypt) {
  mbedtls_aes_context aes;
  mbedtls_aes_init(&aes);
  // The library moves the IV along the chain: each call starts from its own copy.
  Aes128Cbc::Iv chain = iv;
  bool ok = (encrypt ? mbedtls_aes_setkey_enc(&aes, key.data(), 128)
                     : mbedtls_aes_setkey_dec(&aes, key.data(), 128)) == 0;
  ok = ok && mbedtls_aes_crypt_cbc(&aes, encrypt ? MBEDTLS_AES_ENCRYPT : MBEDTLS_AES_DECRYPT, in.size(),
                                   chain.data(), in.data(), out.data()) == 0;
  mbedtls_aes_free(&aes);
  return ok;
}

bool CryptoLibrary::Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations,
                                   std::span<std::uint8_t> out) {
  mbedtls_md_context_t hmac;
  mbedtls_md_init(&hmac);
  bool ok = mbedtls_md_setup(&hmac, mbedtls_md_info_from_type(MBEDTLS_MD_SHA1), 1) == 0;
  ok = ok && mbedtls_pkcs5_pbkdf2_hmac(&hmac, Valid(password), password.size(), Valid(salt), salt.size(),
                                       static_cast<unsigned int>(iterations),
                                       static_cast<std::uint32_t>(out.size()), out.data()) == 0;
  mbedtls_md_free(&hmac);
  return ok;
}

bool CryptoLibrary::Random(std::span<std::uint8_t> out) { return getentropy(out.data(), out.size()) == 0; }

}  // namespace engine
