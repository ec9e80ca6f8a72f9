// ReviewOperation: one step of the review flow under way (a request or a launch); a frame task
// can wait for it. Copies share one outcome.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/task/Task.h"

namespace engine {

enum class ReviewErrorCode {
  NoError,
  ServiceUnavailable,  ///< no review service on this device (e.g. no store app)
  RequestFailed,
  LaunchFailed,
};

/// What a successful request hands to the launch; only the service that made it reads it.
struct ReviewInfo {
  std::uint64_t id = 0;
  bool operator==(const ReviewInfo&) const = default;
};

class ReviewOperation {
 public:
  ReviewOperation() : state_(std::make_shared<State>()) {}

  bool IsDone() const { return state_->done; }
  /// The outcome once done (NoError before).
  ReviewErrorCode Error() const { return state_->error; }
  /// A request's result once done without error; an empty info otherwise.
  const ReviewInfo& GetResult() const { return state_->result; }

  /// Ends the operation; later calls change nothing. The service calls it.
  void Complete(ReviewErrorCode error, ReviewInfo result = {}) {
    if (state_->done) return;
    state_->done = true;
    state_->error = error;
    state_->result = error == ReviewErrorCode::NoError ? result : ReviewInfo{};
  }

  /// Waits in a frame task until the operation is done (goes on at once if it is).
  UntilDone operator co_await() const {
    return UntilDone(std::shared_ptr<const bool>(state_, &state_->done));
  }

 private:
  struct State {
    bool done = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    ReviewInfo result;
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
