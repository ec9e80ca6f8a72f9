// FrameStats: --frame-stats FILE, one CSV line a frame with the main thread's CPU time and the
// heap allocations it made, so that a hitch or an allocating frame can be found by number.
#pragma once

#include <string>

#include "app/LineFile.h"

namespace app {

class FrameStats {
 public:
  /// The file's first line.
  static constexpr const char* HEADER = "frame,cpu_ms,allocations";

  /// Touches no file yet: Open makes it, once the start-up checks have passed.
  explicit FrameStats(std::string path);
  /// Creates (or empties) the file, writes the header and starts the allocation counter; a file
  /// that cannot be written (a missing folder, a FIFO, a device other than /dev/null) throws
  /// std::runtime_error naming it.
  void Open();

  /// The start of a frame, on the thread that runs the frames.
  void Begin();
  /// The end of the frame begun last: its line, `frame` being its number. What the line costs
  /// falls between two frames and counts in neither.
  void End(long frame);
  /// Puts every line into the file; throws std::runtime_error naming it when it could not.
  void Flush();

  /// CPU time the calling thread has used, in seconds (where a platform has no such clock, as
  /// in a browser, the monotonic clock: the page's one thread is busy while a frame runs).
  static double ThreadCpuSeconds();

 private:
  LineFile file_;
  double cpuStart_ = 0;
  long allocationsStart_ = 0;
};

}  // namespace app
