/*
 * Feeds queued events to the engine and keeps a clock that Delay alone advances.
 */
#include "engine/platform/null/NullPlatform.h"

namespace engine {

void NullPlatform::PollEvents(std::vector<PlatformEvent>& events) {
  // The caller's old contents land in queued_ and are dropped by the clear.
  events.swap(queued_);
  queued_.clear();
}

void NullPlatform::Delay(double seconds) {
  if (seconds > 0) clock_ += seconds;
}

std::string NullPlatform::StorageDirectory() { return storage_ ? *storage_ : Platform::StorageDirectory(); }

}  // namespace engine
