#include "game/ads/AdsReward.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/AdSdk.h"
#include "game/ads/BuildAdRequest.h"

AdsReward::AdsReward(std::string adUnitId, bool flag)
    : adUnitId(std::move(adUnitId)), attFlag(flag), lifetime_(std::make_shared<AdsReward*>(this)) {
  engine::Engine& engine = engine::Engine::Current();
  sdk_ = engine.GetSystem<engine::AdSdk>();
  queue_ = engine.GetSystem<engine::MainThreadQueue>();
  if (!sdk_) throw std::runtime_error("AdsReward: the engine has no advertising SDK.");
  if (!queue_) throw std::runtime_error("AdsReward: the engine has no MainThreadQueue for the SDK's events.");
  Reload();
}

AdsReward::~AdsReward() { Release(); }

bool AdsReward::IsLoaded() const { return reward && reward->IsLoaded(); }

void AdsReward::Show(std::function<void()> onFinished, std::function<void()> onFailed) {
  onSuccess = std::move(onFinished);
  onFailure = std::move(onFailed);
  isRewarded = false;
  isClosed = false;
  if (IsLoaded()) {
    reward->Show();
    return;
  }
  if (onFailure) onFailure();
  Reload();
}

void AdsReward::Reload() {
  Release();
  reward = sdk_->CreateRewardedAd(adUnitId);
  if (!reward) return;
  reward->onAdLoaded.Attach(Forward(&AdsReward::HandleLoaded));
  reward->onAdFailedToLoad.Attach(
      [forward = Forward(&AdsReward::HandleFailToLoad)](const engine::AdError&) { forward(); });
  reward->onAdClosed.Attach(Forward(&AdsReward::HandleClosedReward));
  reward->onUserEarnedReward.Attach(
      [forward = Forward(&AdsReward::HandleRewarded)](const engine::AdReward&) { forward(); });
  reward->onAdFailedToShow.Attach(
      [forward = Forward(&AdsReward::HandleFailedToShow)](const engine::AdError&) { forward(); });
  reward->Load(BuildAdRequest(attFlag));
}

void AdsReward::Release() {
  // A new generation first: events of the old ad already queued for the main thread are dropped
  // when they run, and the detach stops the ones not raised yet.
  ++generation_;
  if (!reward) return;
  std::shared_ptr<engine::RewardedAd> old = std::move(reward);
  old->onAdLoaded.Detach();
  old->onAdFailedToLoad.Detach();
  old->onAdClosed.Detach();
  old->onUserEarnedReward.Detach();
  old->onAdFailedToShow.Detach();
  old->Destroy();
}

std::function<void()> AdsReward::Forward(Handler handler) {
  // Runs on the SDK's thread: it only queues. The checks run on the main thread, where this
  // object lives and dies.
  return [queue = queue_, self = std::weak_ptr<AdsReward*>(lifetime_), generation = generation_, handler] {
    queue->Post([self, generation, handler] {
      std::shared_ptr<AdsReward*> alive = self.lock();
      if (!alive || (*alive)->generation_ != generation) return;
      ((*alive)->*handler)();
    });
  };
}

void AdsReward::HandleLoaded() { isLoadedAds = true; }

void AdsReward::HandleFailToLoad() {
  // The retry belongs to the ad that failed: if something else reloaded meanwhile (a Show with
  // nothing loaded), that load is left to run.
  queue_->PostAfter(RETRY_DELAY, [self = std::weak_ptr<AdsReward*>(lifetime_), generation = generation_] {
    std::shared_ptr<AdsReward*> alive = self.lock();
    if (alive && (*alive)->generation_ == generation) (*alive)->Reload();
  });
  isLoadedAds = false;
}

void AdsReward::HandleRewarded() { isRewarded = true; }

void AdsReward::HandleClosedReward() {
  isClosed = true;
  Reload();
  if (isRewarded) {
    if (onSuccess) onSuccess();
  } else if (onFailure) {
    onFailure();
  }
}

void AdsReward::HandleFailedToShow() {
  // Whoever showed has paused for the outcome: a failed show is a failure like an early close.
  Reload();
  if (onFailure) onFailure();
}
