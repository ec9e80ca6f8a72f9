// SaveFile: whole-file reads, and writes that never leave a half-written save behind.
#pragma once

#include <cstddef>
#include <string>

#include "engine/crypto/Bytes.h"

namespace Utils {

class SaveFile {
 public:
  /// Larger files are refused unread, as the other readers do (a save is a few kilobytes).
  static constexpr std::size_t MAX_FILE_BYTES = 64u * 1024u * 1024u;

  /// The whole file. A missing file is created empty when `createIfMissing` (a game's load does;
  /// inspecting a file does not). Anything but a regular file (a FIFO, a device) or a file over
  /// MAX_FILE_BYTES is refused without waiting or reading. Throws SaveError naming the path and
  /// the reason.
  static engine::Bytes ReadAll(const std::string& path, bool createIfMissing);
  /// Writes `bytes` to a new file in the same folder, flushes it to the disk and renames it over
  /// `path`, so a crash or a full disk leaves the old file whole. Throws SaveError naming the
  /// path and the reason; the old file then stays as it was and the new one is removed.
  static void WriteReplacing(const std::string& path, engine::ByteView bytes);
};

}  // namespace Utils
