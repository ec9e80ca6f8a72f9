/*
 * Keeps every request and launch as a Call and ends it with the scripted answer, either inside the
 * call or after a countdown of frame ends. The operation handed to the caller is a copy of the
 * stored one and shares its outcome, so completing the stored one reaches the caller.
 */
#include "engine/platform/null/FakeReviewService.h"

#include <algorithm>

namespace engine {

ReviewOperation FakeReviewService::RequestReviewFlow() { return Add(false, ReviewInfo{nextInfo_++}); }

ReviewOperation FakeReviewService::LaunchReviewFlow(const ReviewInfo& info) { return Add(true, info); }

ReviewOperation FakeReviewService::Add(bool launch, ReviewInfo info) {
  Call& call = calls_.emplace_back();
  call.launch = launch;
  call.info = info;
  // With 2, the second end of frame brings this to 0 and the answer is given.
  call.framesLeft = answerAfterFrames;
  ReviewOperation op = call.operation;
  if (answerAfterFrames <= 0) Answer(call);
  return op;
}

void FakeReviewService::Answer(Call& call) {
  // Read when the answer falls due, not when the call was made. With nullopt the call stays
  // pending until Complete() ends it.
  const std::optional<ReviewErrorCode>& answer = call.launch ? launchAnswer : requestAnswer;
  if (answer) call.operation.Complete(*answer, call.launch ? ReviewInfo{} : call.info);
}

void FakeReviewService::Complete(std::size_t index, ReviewErrorCode error) {
  Call& call = calls_.at(index);
  call.operation.Complete(error, call.launch ? ReviewInfo{} : call.info);
}

void FakeReviewService::OnEndOfFrame() {
  for (Call& call : calls_)
    if (!call.operation.IsDone() && call.framesLeft > 0 && --call.framesLeft == 0) Answer(call);
}

int FakeReviewService::RequestCount() const {
  return static_cast<int>(
      std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.launch; }));
}

int FakeReviewService::LaunchCount() const {
  return static_cast<int>(
      std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.launch; }));
}

}  // namespace engine
