/*
 * Encrypts and decrypts through one shared path, Run, which differs only in a direction flag and
 * the error wording. Run checks the length, then drives a new OpenSSL context through init, update
 * and final, so no chaining state passes from one call to the next.
 */
#include "engine/crypto/Aes128Cbc.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/crypto/CryptoError.h"

namespace engine {

namespace {

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

}  // namespace

Bytes Aes128Cbc::Encrypt(ByteView plain) const { return Run(plain, true); }

Bytes Aes128Cbc::Decrypt(ByteView cipher) const { return Run(cipher, false); }

Bytes Aes128Cbc::Run(ByteView in, bool encrypt) const {
  const char* what = encrypt ? "encrypt" : "decrypt";
  if (in.size() % BLOCK_SIZE != 0)
    throw CryptoError(std::string("Failed to ") + what + ": " + std::to_string(in.size()) +
                      " bytes is not a whole number of 16-byte blocks.");
  // OpenSSL takes the length as an int; this keeps the cast below exact.
  if (in.size() > INT_MAX) throw CryptoError(std::string("Failed to ") + what + ": input too long.");
  if (in.empty()) return {};

  std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> ctx(EVP_CIPHER_CTX_new());
  Bytes out(in.size());
  int written = 0;
  int tail = 0;
  // Padding off after init: whole blocks in, whole blocks out, nothing held back.
  bool ok = ctx && EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key_.data(), iv_.data(),
                                     encrypt ? 1 : 0) == 1;
  // With padding left on, encryption would write an extra block past the end of `out`.
  ok = ok && EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1;
  ok = ok && EVP_CipherUpdate(ctx.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) == 1;
  ok = ok && EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) == 1;
  // A null context or any failed step leaves `ok` false and skips the later calls.
  if (!ok || static_cast<std::size_t>(written + tail) != in.size())
    throw CryptoError(std::string("Failed to ") + what + ": the library refused.");
  return out;
}

}  // namespace engine
