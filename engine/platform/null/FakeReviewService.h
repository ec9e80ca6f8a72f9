// FakeReviewService: a review service that answers as a test scripts it and remembers each call.
#pragma once

#include <optional>
#include <vector>

#include "engine/platform/ReviewService.h"

namespace engine {

class FakeReviewService : public ReviewService {
 public:
  /// The answer to every request or launch; nullopt leaves it pending until the test completes
  /// the call's operation itself.
  std::optional<ReviewErrorCode> requestAnswer = ReviewErrorCode::NoError;
  std::optional<ReviewErrorCode> launchAnswer = ReviewErrorCode::NoError;
  /// Ends of frames until an answer is given; 0 answers inside the call.
  int answerAfterFrames = 1;

  struct Call {
    bool launch = false;
    ReviewOperation operation;
    /// A request: the info it hands on success. A launch: the info it was given.
    ReviewInfo info;
    int framesLeft = 0;
  };

  ReviewOperation RequestReviewFlow() override;
  ReviewOperation LaunchReviewFlow(const ReviewInfo& info) override;
  void OnEndOfFrame() override;

  const std::vector<Call>& Calls() const { return calls_; }
  /// Ends call `index` now with `error` (a request hands on its info); a pending call waits for
  /// this. Ended calls stay as they are.
  void Complete(std::size_t index, ReviewErrorCode error);
  int RequestCount() const;
  int LaunchCount() const;

 private:
  ReviewOperation Add(bool launch, ReviewInfo info);
  void Answer(Call& call);

  std::vector<Call> calls_;
  std::uint64_t nextInfo_ = 1;
};

}  // namespace engine
