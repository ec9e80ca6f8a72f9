// The desktop's advertising SDK: a simulated network that answers after short delays on the
// real-time clock and draws its ads over the game (so headless runs stay deterministic).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/AdSdk.h"
#include "engine/platform/sim/SimulatedAdSdkSettings.h"

namespace engine {

class SimRewardedAd;
class SimBannerView;

/// Everything happens on the main thread, in this system's input step: delays are counted on
/// Time::Realtime() (which headless runs advance by the fixed frame time), events are raised
/// there or from the close button's click.
class SimulatedAdSdk : public AdSdk {
 public:
  /// Canvas sorting orders: above every view of the game, the fade cover included.
  static constexpr int OVERLAY_SORT_ORDER = 32000;
  static constexpr int BANNER_SORT_ORDER = 31990;

  explicit SimulatedAdSdk(SimulatedAdSdkSettings settings = {}) : settings_(settings) {}

  void Initialize(std::function<void()> onComplete) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                               AdPosition position) override;

  const SimulatedAdSdkSettings& Settings() const { return settings_; }

  void OnInput() override;

 private:
  SimulatedAdSdkSettings settings_;
  struct PendingInit {
    double due;
    std::function<void()> onComplete;
  };
  std::vector<PendingInit> inits_;
  std::vector<PendingInit> dueInits_;  ///< reused
  // The game owns the ad objects; the network only ticks the ones still held.
  std::vector<std::weak_ptr<SimRewardedAd>> rewardedAds_;
  std::vector<std::weak_ptr<SimBannerView>> banners_;
};

}  // namespace engine
