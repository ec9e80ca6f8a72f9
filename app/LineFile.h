// LineFile: an output file of lines written in pieces between frames (the recording, the frame
// stats); made only by Open, so that a start refused before then leaves it as it was.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/OutputFile.h"

namespace app {

class LineFile {
 public:
  /// `what` names the file in errors ("the recording"); lines go out in writes of about
  /// `pieceBytes`, and until Open they wait in memory.
  LineFile(std::string path, std::string what, std::size_t pieceBytes);
  /// Creates (or empties) the file, once; one that cannot be written (a missing folder, a FIFO,
  /// a device other than /dev/null) throws std::runtime_error naming it.
  void Open();
  bool IsOpen() const { return out_.has_value(); }

  /// Adds text; a piece that has filled is written at once. A failed write is kept for Flush.
  void Append(std::string_view text);
  /// Opens the file if need be and puts everything in it; throws std::runtime_error naming the
  /// file when a write failed.
  void Flush();
  /// Writes what waits, if the file is open, keeping a failure unreported (for destructors).
  void WritePending();

 private:
  [[noreturn]] void Fail(const std::string& why) const;

  std::string path_;
  std::string what_;
  std::size_t pieceBytes_;
  std::optional<engine::OutputFile> out_;
  std::string pending_;  // text not yet in the file; its room is kept, so a frame allocates nothing
  std::string failure_;
};

}  // namespace app
