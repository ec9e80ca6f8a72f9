// CryptoError: a cipher, padding or key-derivation step that cannot go on; says why.
#pragma once

#include <stdexcept>

namespace engine {

class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
