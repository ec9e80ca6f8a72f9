// OutputFile: a file the program writes for the user (a recording, a screenshot), opened so that
// a FIFO or a device given by mistake is refused at once instead of waited on or written over.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/FileDescriptor.h"

namespace engine {

/// what() is the reason alone ("it is a FIFO, not a regular file"); the caller names the file.
class FileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class OutputFile {
 public:
  /// Why `path` cannot be written, or "" when it can: a regular file (or one that can be
  /// created), or /dev/null, where output is thrown away on purpose. A directory, a FIFO (it
  /// would wait for a reader), any other device or a socket is refused. Changes nothing: a file
  /// made to find out is removed again, and one that is there is not emptied.
  static std::string Check(const std::string& path);

  /// Opens `path` for writing, created or emptied; refuses what Check refuses, without waiting.
  /// Throws FileWriteError.
  explicit OutputFile(const std::string& path);

  /// Writes all of `bytes`. Throws FileWriteError (a full disk, say).
  void Write(std::string_view bytes);
  /// Closes now; a failure of the close throws FileWriteError. The destructor closes quietly.
  void Close();

 private:
  FileDescriptor fd_;
};

}  // namespace engine
