// SaveFile: whole-file reads, and writes that never leave a half-written save behind.
#pragma once

#include <string>

#include "engine/crypto/Bytes.h"

namespace Utils {

class SaveFile {
 public:
  /// The whole file. A missing file is created empty when `createIfMissing` (a game's load does;
  /// inspecting a file does not). Throws SaveError naming the path and the reason.
  static engine::Bytes ReadAll(const std::string& path, bool createIfMissing);
  /// Writes `bytes` to a new file in the same folder, flushes it to the disk and renames it over
  /// `path`, so a crash or a full disk leaves the old file whole. Throws SaveError naming the
  /// path and the reason; the old file then stays as it was and the new one is removed.
  static void WriteReplacing(const std::string& path, engine::ByteView bytes);
};

}  // namespace Utils
