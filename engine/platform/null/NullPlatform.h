// A platform without a window, for tests and headless runs: events are queued by hand and the
// clock only moves when told to, so runs repeat exactly.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

class NullPlatform : public Platform {
 public:
  explicit NullPlatform(PixelSize drawableSize = {540, 960}) : size_(drawableSize) {}

  void PollEvents(std::vector<PlatformEvent>& events) override;
  PixelSize DrawableSize() const override { return size_; }
  void SwapBuffers() override { ++swapCount_; }
  double Ticks() const override { return clock_; }
  /// Moves the clock on by `seconds` at once instead of sleeping.
  void Delay(double seconds) override;
  /// The directory set by SetStorageDirectory, else the XDG one.
  std::string StorageDirectory() override;

  /// Queues an event for the next PollEvents.
  void Push(const PlatformEvent& event) { queued_.push_back(event); }
  void SetDrawableSize(PixelSize drawableSize) { size_ = drawableSize; }
  void SetStorageDirectory(const std::string& directory) { storage_ = directory; }
  int SwapCount() const { return swapCount_; }

 private:
  PixelSize size_;
  std::vector<PlatformEvent> queued_;
  double clock_ = 0;
  int swapCount_ = 0;
  std::optional<std::string> storage_;
};

}  // namespace engine
