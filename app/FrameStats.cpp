/*
 * Takes a reading of CPU time and of the allocation count when a frame begins and again when it
 * ends, and buffers the differences as a CSV line. Both readings belong to the calling thread, so
 * Begin and End must run on the same one.
 */
#include "app/FrameStats.h"

#include <time.h>

#include <cstdio>
#include <utility>

#include "engine/alloc/AllocationCounter.h"

namespace app {

namespace {
// Lines wait in memory and go out in a write of about this size, between frames.
constexpr std::size_t PENDING_BYTES = 32 * 1024;
}  // namespace

FrameStats::FrameStats(std::string path) : file_(std::move(path), "the frame stats", PENDING_BYTES) {}

void FrameStats::Open() {
  // Flush calls this too, so a run without frames still gets its header, and a file already open
  // must not get a second one.
  if (file_.IsOpen()) return;
  file_.Open();
  file_.Append(HEADER);
  file_.Append("\n");
  engine::AllocationCounter::Enable();
}

double FrameStats::ThreadCpuSeconds() {
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void FrameStats::Begin() {
  allocationsStart_ = engine::AllocationCounter::ThisThread();
  cpuStart_ = ThreadCpuSeconds();
}

void FrameStats::End(long frame) {
  // The clock is read last in Begin and first here, which keeps the counter's own cost out of the
  // frame's time.
  const double cpu = ThreadCpuSeconds() - cpuStart_;
  const long allocations = engine::AllocationCounter::ThisThread() - allocationsStart_;
  char line[96];
  const int n = std::snprintf(line, sizeof line, "%ld,%.3f,%ld\n", frame, cpu * 1000.0, allocations);
  file_.Append(std::string_view(line, static_cast<std::size_t>(n)));
}

void FrameStats::Flush() {
  Open();
  file_.Flush();
}

}  // namespace app
