#include "app/FrameStats.h"

#include <time.h>

#include <cstdio>
#include <stdexcept>

#include "engine/alloc/AllocationCounter.h"
#include "engine/core/Quote.h"

namespace app {

FrameStats::FrameStats(const std::string& path)
    : path_(path), out_(path, std::ios::binary | std::ios::trunc) {
  if (!out_ || !(out_ << HEADER << '\n')) {
    throw std::runtime_error("Failed to write the frame stats " +
                             engine::Quote(path, engine::QUOTE_NAME_CHARS) + ": it cannot be created.");
  }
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
  const double cpu = ThreadCpuSeconds() - cpuStart_;
  const long allocations = engine::AllocationCounter::ThisThread() - allocationsStart_;
  char line[96];
  const int n = std::snprintf(line, sizeof line, "%ld,%.3f,%ld\n", frame, cpu * 1000.0, allocations);
  out_.write(line, n);
}

void FrameStats::Flush() {
  out_.flush();
  if (!out_) {
    throw std::runtime_error("Failed to write the frame stats " +
                             engine::Quote(path_, engine::QUOTE_NAME_CHARS) + ".");
  }
}

}  // namespace app
