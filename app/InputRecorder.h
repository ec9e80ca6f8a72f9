// InputRecorder: writes what the player did, as the input step hands it to the UI, in the
// --input format (one JSON object a line, frame-stamped), so that --input replays it.
#pragma once

#include <fstream>
#include <string>

#include "engine/ui/PointerEvent.h"

namespace app {

class InputRecorder {
 public:
  /// Creates (or empties) the file; one that cannot be written throws std::runtime_error naming it.
  explicit InputRecorder(const std::string& path);

  /// A pointer event routed in `frame`, its position taken from the current screen to the reference
  /// screen. Wheel turns are not part of the format and are left out.
  void Pointer(long frame, const engine::PointerEvent& event);
  /// A press of the back key in `frame`.
  void Back(long frame);
  /// A press of the default button's key (Enter, Space) in `frame`.
  void Submit(long frame);
  /// Puts everything written so far into the file (the destructor does too).
  void Flush();

  /// One line of the --input format for a pointer event, its position as given (in reference
  /// pixels); as exact as the replay reads it.
  static std::string Line(long frame, const engine::PointerEvent& event);

 private:
  std::string path_;
  std::ofstream out_;
};

}  // namespace app
