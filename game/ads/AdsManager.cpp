#include "game/ads/AdsManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/AdSdk.h"

namespace {
bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

void AdsManager::Init(bool att) {
  attFlag = att;
  engine::Engine& engine = engine::Engine::Current();
  auto* sdk = engine.GetSystem<engine::AdSdk>();
  auto* queue = engine.GetSystem<engine::MainThreadQueue>();
  if (!sdk || !queue) {
    engine::Log::Error(std::string("AdsManager: ads stay off: the engine has no ") +
                       (!sdk ? "advertising SDK." : "MainThreadQueue for the SDK's events."));
    return;
  }
  // The completion may come on the SDK's thread: the wrappers are made on the main thread.
  sdk->Initialize([queue, self = std::weak_ptr<AdsManager*>(lifetime_)] {
    queue->Post([self] {
      std::shared_ptr<AdsManager*> alive = self.lock();
      // Once only: a second Init must not replace an ad that may be up.
      if (alive && !(*alive)->initialized) (*alive)->Request();
    });
  });
}

void AdsManager::Request() {
  RequestRewardBasedVideo();
  RequestBanner();
  initialized = true;
}

void AdsManager::RequestRewardBasedVideo() {
  reward = std::make_unique<AdsReward>(rewardAdUnit.androidUnitId, attFlag);
}

void AdsManager::RequestBanner() {
  if (IsBlank(bannerAdUnit.androidUnitId)) return;
  banner = std::make_unique<AdsBanner>(bannerAdUnit.androidUnitId, attFlag);
}

void AdsManager::OnDestroyed() {
  // The SDK outlives the scene's objects: its ads and banner go with the manager.
  reward.reset();
  banner.reset();
  lifetime_.reset();
}
