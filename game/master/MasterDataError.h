// MasterDataError: a master table that cannot be read; the message names the file and the place.
#pragma once

#include <stdexcept>
#include <string>

namespace Master {

class MasterDataError : public std::runtime_error {
 public:
  /// `message` is the whole line ("Failed to load stage table 'F': line 3, column 7: ...");
  /// `reason` is the part after the resource: the place in the text and what is wrong there.
  MasterDataError(const std::string& message, std::string reason)
      : std::runtime_error(message), reason_(std::move(reason)) {}

  /// "line L, column C: ..." for syntax errors, "/json/path: ..." for wrong values.
  const std::string& Reason() const { return reason_; }

 private:
  std::string reason_;
};

}  // namespace Master
