#include "engine/platform/null/NullPlatform.h"

namespace engine {

void NullPlatform::PollEvents(std::vector<PlatformEvent>& events) {
  events.swap(queued);
  queued.clear();
}

void NullPlatform::Delay(double seconds) {
  if (seconds > 0) clock += seconds;
}

std::string NullPlatform::StorageDirectory() { return storage ? *storage : Platform::StorageDirectory(); }

}  // namespace engine
