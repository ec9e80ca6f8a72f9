/*
 * Hands out simulated ads and drives them from OnInput, which runs the due initialisation
 * callbacks first, then ticks rewarded ads and banners with the same time. Ads are held weakly:
 * once the last owner lets go, an ad is no longer ticked and its entry is erased at the end of the
 * pass.
 */
#include "engine/platform/sim/SimulatedAdSdk.h"

#include <algorithm>

#include "engine/core/TakeIf.h"
#include "engine/core/Time.h"
#include "engine/platform/sim/SimBannerView.h"
#include "engine/platform/sim/SimRewardedAd.h"

namespace engine {

namespace {
constexpr double DUE_SLACK = 1e-9;
}  // namespace

void SimulatedAdSdk::Initialize(std::function<void()> onComplete) {
  // The callback is dropped here, so in this mode onComplete is never called.
  if (settings_.mode == AdSimMode::Never) return;
  inits_.push_back({Time::Realtime() + settings_.initDelay, std::move(onComplete)});
}

std::shared_ptr<RewardedAd> SimulatedAdSdk::CreateRewardedAd(const std::string& unitId) {
  auto ad = std::make_shared<SimRewardedAd>(unitId, settings_);
  rewardedAds_.push_back(ad);
  return ad;
}

std::shared_ptr<BannerView> SimulatedAdSdk::CreateBannerView(const std::string& unitId, AdSize size,
                                                             AdPosition position) {
  auto banner = std::make_shared<SimBannerView>(unitId, size, position, settings_);
  banners_.push_back(banner);
  return banner;
}

void SimulatedAdSdk::OnInput() {
  const double now = Time::Realtime();
  if (!inits_.empty()) {
    TakeIf(inits_, dueInits_, [&](const PendingInit& p) { return now + DUE_SLACK >= p.due; });
    // Callbacks run from a separate list, so one that calls Initialize appends to inits_ without
    // disturbing this loop.
    for (PendingInit& p : dueInits_)
      if (p.onComplete) p.onComplete();
    dueInits_.clear();
  }
  // Index loops: an event handler may make a new ad (a reload), which lands at the end.
  bool expired = false;
  for (std::size_t i = 0; i < rewardedAds_.size(); ++i) {
    // The lock keeps the ad alive through its tick, even if a handler releases the game's last
    // reference.
    if (std::shared_ptr<SimRewardedAd> ad = rewardedAds_[i].lock()) {
      ad->Tick(now);
    } else {
      expired = true;
    }
  }
  for (std::size_t i = 0; i < banners_.size(); ++i) {
    if (std::shared_ptr<SimBannerView> banner = banners_[i].lock()) {
      banner->Tick(now);
    } else {
      expired = true;
    }
  }
  if (expired) {
    std::erase_if(rewardedAds_, [](const auto& w) { return w.expired(); });
    std::erase_if(banners_, [](const auto& w) { return w.expired(); });
  }
}

}  // namespace engine
