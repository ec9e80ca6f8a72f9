/*
 * Answers review requests in a batch at the end of the frame, each with a newly numbered info that
 * a launch must present to get the overlay.
 */
#include "engine/platform/desktop/DesktopReviewService.h"

namespace engine {

ReviewOperation DesktopReviewService::RequestReviewFlow() {
  ReviewOperation op;
  pendingRequests_.push_back(op);
  return op;
}

ReviewOperation DesktopReviewService::LaunchReviewFlow(const ReviewInfo& info) {
  ReviewOperation op;
  if (info.id == 0 || info.id > lastInfo_)
    op.Complete(ReviewErrorCode::LaunchFailed);
  else if (overlay_)
    op.Complete(ReviewErrorCode::NoError);
  else
    overlay_ = &ReviewOverlay::Show(op);
  return op;
}

void DesktopReviewService::OnEndOfFrame() {
  // Swapped out first, so a request made while these are being answered waits for the next frame.
  answered_.swap(pendingRequests_);
  for (ReviewOperation& op : answered_) op.Complete(ReviewErrorCode::NoError, ReviewInfo{++lastInfo_});
  answered_.clear();
}

}  // namespace engine
