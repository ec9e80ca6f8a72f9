// AppReviewManager: asks the platform's review service to let the player rate the game in place.
#pragma once

#include <functional>

#include "engine/task/Task.h"
#include "game/scene/Singleton.h"

namespace Kestrel {

class AppReviewManager : public Singleton<AppReviewManager> {
 public:
  /// Runs the review flow (request, then launch) as a frame task on the scene manager; the
  /// request starts inside this call. `onFinish` (may be empty) runs only when both steps
  /// succeed, in the frame the launch is seen to end; any failure ends the flow silently. Throws
  /// when no scene manager is loaded.
  void RequestReviewInApp(std::function<void()> onFinish);

 private:
  friend class Singleton<AppReviewManager>;
  AppReviewManager() = default;

  static engine::Task ReviewTask(std::function<void()> onFinish);
};

}  // namespace Kestrel
