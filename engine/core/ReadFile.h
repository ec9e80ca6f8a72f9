// ReadFile: a whole file read into memory, up to a size the caller sets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FileReadError.h"

namespace engine {

enum class IfMissing { Fail, CreateEmpty };

/// The bytes of the regular file at `path`. Throws FileReadError when it is anything else (a
/// directory, a FIFO, a device, a socket: refused without waiting and without reading), cannot
/// be opened or read, or holds more than `maxBytes`. A missing file fails, or is created empty.
std::string ReadFile(const std::string& path, std::size_t maxBytes, IfMissing ifMissing = IfMissing::Fail);
/// The same as bytes.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path, std::size_t maxBytes,
                                        IfMissing ifMissing = IfMissing::Fail);

/// Why a file of this kind (st_mode) is neither read nor written as a file, or null for a
/// regular file: "it is a directory", "it is a FIFO, not a regular file", ...
const char* NotARegularFile(unsigned mode);

}  // namespace engine
