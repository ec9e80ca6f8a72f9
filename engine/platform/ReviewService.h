// ReviewService: the platform's in-app review flow, a request and then a launch. Registered on
// the engine as a system; the desktop simulation is in desktop/, a scriptable fake in null/.
#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/platform/ReviewOperation.h"

namespace engine {

class ReviewService : public EngineSystem {
 public:
  /// Asks whether a review flow may be shown; on success the operation's result is the info
  /// to launch it with.
  virtual ReviewOperation RequestReviewFlow() = 0;
  /// Shows the flow; done when it has closed. Success does not say whether a review was written.
  virtual ReviewOperation LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace engine
