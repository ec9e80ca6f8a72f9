/*
 * Runs the in-app review as one coroutine: it requests a review flow, waits, launches it with the
 * result and waits again. A missing service or a failed step returns early, before onFinish.
 */
#include "game/ads/AppReviewManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/ReviewService.h"
#include "game/scene/GameSceneManager.h"

namespace Kestrel {

void AppReviewManager::RequestReviewInApp(std::function<void()> onFinish) {
  GameSceneManager::Instance()->StartTask(ReviewTask(std::move(onFinish)));
}

engine::Task AppReviewManager::ReviewTask(std::function<void()> onFinish) {
  // The platform's service stands for its manager; none on this platform is an unavailable one.
  engine::ReviewService* service = engine::Engine::Current().GetSystem<engine::ReviewService>();
  if (!service) co_return;

  engine::ReviewOperation request = service->RequestReviewFlow();
  co_await request;
  if (request.Error() != engine::ReviewErrorCode::NoError) co_return;

  // The launch takes the request's result, so it starts only once the error check has passed.
  engine::ReviewOperation launch = service->LaunchReviewFlow(request.GetResult());
  co_await launch;
  if (launch.Error() != engine::ReviewErrorCode::NoError) co_return;

  if (onFinish) onFinish();
}

}  // namespace Kestrel
