// ReadFile: a whole file read into memory, up to a size the caller sets.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/FileReadError.h"

namespace engine {

/// The bytes of the file at `path`. Throws FileReadError when it is a directory, cannot be
/// opened or read, or holds more than `maxBytes`; a device or a pipe is read only up to the
/// limit, so an endless one (/dev/zero) ends too.
std::string ReadFile(const std::string& path, std::size_t maxBytes);

}  // namespace engine
