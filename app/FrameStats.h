// FrameStats: --frame-stats FILE, one CSV line a frame with the main thread's CPU time and the
// heap allocations it made, so that a hitch or an allocating frame can be found by number.
#pragma once

#include <fstream>
#include <string>

namespace app {

class FrameStats {
 public:
  /// The file's first line.
  static constexpr const char* HEADER = "frame,cpu_ms,allocations";

  /// Creates (or empties) the file, writes the header and starts the allocation counter; a file
  /// that cannot be written throws std::runtime_error naming it.
  explicit FrameStats(const std::string& path);

  /// The start of a frame, on the thread that runs the frames.
  void Begin();
  /// The end of the frame begun last: writes its line, `frame` being its number. What this
  /// writing costs falls between two frames and counts in neither.
  void End(long frame);
  /// Puts everything written so far into the file; throws when it could not.
  void Flush();

  /// CPU time the calling thread has used, in seconds (where a platform has no such clock, as
  /// in a browser, the monotonic clock: the page's one thread is busy while a frame runs).
  static double ThreadCpuSeconds();

 private:
  std::string path_;
  std::ofstream out_;
  double cpuStart_ = 0;
  long allocationsStart_ = 0;
};

}  // namespace app
