// InputRecorder: writes what the player did, as the input step hands it to the UI, in the
// --input format (one JSON object a line, frame-stamped), so that --input replays it.
#pragma once

#include <string>

#include "app/LineFile.h"
#include "engine/ui/PointerEvent.h"

namespace app {

class InputRecorder {
 public:
  /// Creates (or empties) the file now; one that cannot be written (a missing folder, a FIFO,
  /// a device other than /dev/null) throws std::runtime_error naming it.
  explicit InputRecorder(const std::string& path);
  /// A recorder whose file is created or emptied only by Open, so that a start refused before
  /// then leaves it as it was. What it is handed before Open waits for the file.
  static InputRecorder Deferred(const std::string& path);
  /// Creates (or empties) the file; throws as the constructor does. Once only.
  void Open();

  /// A pointer event routed in `frame`, its position taken from the current screen to the reference
  /// screen. Wheel turns are not part of the format and are left out.
  void Pointer(long frame, const engine::PointerEvent& event);
  /// A press of the back key in `frame`.
  void Back(long frame);
  /// A press of the default button's key (Enter, Space) in `frame`.
  void Submit(long frame);
  /// Puts everything recorded so far into the file (the destructor does too); throws
  /// std::runtime_error naming the file when it could not be written.
  void Flush();
  ~InputRecorder();
  InputRecorder(InputRecorder&&) = default;
  InputRecorder& operator=(InputRecorder&&) = default;

  /// One line of the --input format for a pointer event, its position as given (in reference
  /// pixels); as exact as the replay reads it.
  static std::string Line(long frame, const engine::PointerEvent& event);

 private:
  struct DeferTag {};
  InputRecorder(const std::string& path, DeferTag);
  LineFile file_;
};

}  // namespace app
