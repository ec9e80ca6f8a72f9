// SaveError: a save file that cannot be read or written, or a record that cannot be stored;
// the message names the file or the record and the reason.
#pragma once

#include <stdexcept>

namespace Utils {

class SaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Utils
