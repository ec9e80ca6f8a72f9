// FileReadError: why a file could not be read, worded to follow the caller's "Failed to ...: ".
#pragma once

#include <stdexcept>

namespace engine {

/// what() is the reason alone ("it is a directory"); the caller names the file and the task.
class FileReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
