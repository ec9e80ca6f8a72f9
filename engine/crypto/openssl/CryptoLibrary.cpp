// The desktop's crypto back end: OpenSSL's libcrypto, which Debian keeps up to date.
#include "engine/crypto/CryptoLibrary.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace engine {

namespace {

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

}  // namespace

bool CryptoLibrary::Aes128Cbc(const Aes128Cbc::Key& key, const Aes128Cbc::Iv& iv, ByteView in,
                              std::span<std::uint8_t> out, bool encrypt) {
  std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> ctx(EVP_CIPHER_CTX_new());
  int written = 0;
  int tail = 0;
  // Padding off after init: whole blocks in, whole blocks out, nothing held back.
  bool ok = ctx && EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(),
                                     encrypt ? 1 : 0) == 1;
  ok = ok && EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1;
  ok = ok && EVP_CipherUpdate(ctx.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) == 1;
  ok = ok && EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) == 1;
  return ok && static_cast<std::size_t>(written + tail) == in.size();
}

bool CryptoLibrary::Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations,
                                   std::span<std::uint8_t> out) {
  // An empty span may have a null data pointer; OpenSSL wants a valid one even for length 0.
  static const unsigned char none = 0;
  const char* pw = password.empty() ? reinterpret_cast<const char*>(&none)
                                    : reinterpret_cast<const char*>(password.data());
  const unsigned char* s = salt.empty() ? &none : salt.data();
  return PKCS5_PBKDF2_HMAC(pw, static_cast<int>(password.size()), s, static_cast<int>(salt.size()),
                           iterations, EVP_sha1(), static_cast<int>(out.size()), out.data()) == 1;
}

bool CryptoLibrary::Random(std::span<std::uint8_t> out) {
  return RAND_bytes(out.data(), static_cast<int>(out.size())) == 1;
}

}  // namespace engine
