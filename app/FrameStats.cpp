#include "app/FrameStats.h"

#include <time.h>

#include <cstdio>
#include <stdexcept>
#include <utility>

#include "engine/alloc/AllocationCounter.h"
#include "engine/core/Quote.h"

namespace app {

namespace {
// Lines wait in memory and go out in a write of about this size, between frames.
constexpr std::size_t PENDING_BYTES = 32 * 1024;
}  // namespace

FrameStats::FrameStats(std::string path) : path_(std::move(path)) {}

void FrameStats::Open() {
  if (out_) return;
  try {
    out_.emplace(path_);
  } catch (const engine::FileWriteError& e) {
    Fail(e.what());
  }
  pending_.reserve(PENDING_BYTES + 256);
  pending_.append(HEADER).append("\n");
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
  pending_.append(line, static_cast<std::size_t>(n));
  if (out_ && pending_.size() >= PENDING_BYTES) WritePending();
}

void FrameStats::WritePending() {
  if (failure_.empty()) {
    try {
      out_->Write(pending_);
    } catch (const engine::FileWriteError& e) {
      failure_ = e.what();
    }
  }
  pending_.clear();
}

void FrameStats::Flush() {
  Open();
  WritePending();
  if (!failure_.empty()) Fail(failure_);
}

void FrameStats::Fail(const std::string& why) const {
  throw std::runtime_error("Failed to write the frame stats " +
                           engine::Quote(path_, engine::QUOTE_NAME_CHARS) + ": " + why + ".");
}

}  // namespace app
