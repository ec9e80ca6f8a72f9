// DesktopReviewService: the review flow simulated on the desktop; the launch shows a
// ReviewOverlay until it closes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/ReviewService.h"
#include "engine/platform/desktop/ReviewOverlay.h"

namespace engine {

class DesktopReviewService : public ReviewService {
 public:
  /// Granted at the end of the frame it was asked in.
  ReviewOperation RequestReviewFlow() override;
  /// Shows the overlay; fails at once for info this service did not hand out. While an overlay
  /// is up, a second launch succeeds at once without showing another (as a phone's quota does).
  ReviewOperation LaunchReviewFlow(const ReviewInfo& info) override;
  void OnEndOfFrame() override;

  /// The overlay on screen, if any.
  Ref<ReviewOverlay> Overlay() const { return overlay_; }

 private:
  std::vector<ReviewOperation> pendingRequests_;
  std::vector<ReviewOperation> answered_;  ///< reused so answering allocates nothing
  std::uint64_t lastInfo_ = 0;
  Ref<ReviewOverlay> overlay_;
};

}  // namespace engine
