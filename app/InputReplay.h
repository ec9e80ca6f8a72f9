// Pointer events, and presses of the back and the default button's keys, replayed from a file of one
// JSON object a line (the --input format: see ReplayEvent).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/ui/InputSource.h"
#include "engine/ui/PointerEvent.h"

namespace app {

/// A line of the file: {"frame":12,"type":"down","x":270,"y":480,"pointer":0} (types down, drag,
/// up, exit), positions in pixels of the reference screen; {"frame":40,"type":"back"} presses the
/// back key (Esc), {"frame":41,"type":"submit"} the default button's key (Enter, Space).
struct ReplayEvent {
  long frame = 0;
  bool back = false;    ///< a back-key press instead of a pointer event
  bool submit = false;  ///< a press of the default button's key instead
  engine::PointerEvent event;
};

class InputReplay : public engine::InputSource {
 public:
  /// Larger files are refused unread (an hour of play is a few megabytes).
  static constexpr std::size_t MAX_FILE_BYTES = 64u * 1024u * 1024u;

  /// Reads and checks the whole file; a bad line, anything but a regular file (a directory, a
  /// FIFO, a device) or a file larger than MAX_FILE_BYTES throws std::runtime_error naming the
  /// file (and the line).
  static InputReplay Load(const std::string& path);
  static InputReplay Parse(const std::string& text, const std::string& name);

  /// Appends the pointer events of `frame` to `out`, positions as in the file, and, when asked,
  /// counts its back and submit presses. The input step hands them on in that order, pointers,
  /// backs, submits, live as in a replay, so a frame's presses need no order of their own in the file.
  void EventsFor(long frame, std::vector<engine::PointerEvent>& out, int* backPresses = nullptr,
                 int* submitPresses = nullptr);
  /// The events of `frame`, their positions taken from the reference screen to the current one.
  void Read(long frame, engine::InputFrame& out) override;
  bool Empty() const { return events_.empty(); }

 private:
  std::vector<ReplayEvent> events_;  // in file order; frames never go back
  std::size_t next_ = 0;
};

}  // namespace app
