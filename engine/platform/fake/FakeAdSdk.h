// An advertising SDK for tests: it does nothing by itself. A test completes the initialisation
// and raises each ad's events when it likes, also from another thread, and reads what was asked.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/AdSdk.h"
#include "engine/platform/fake/FakeBannerView.h"
#include "engine/platform/fake/FakeRewardedAd.h"

namespace engine {

/// Every member may be used from any thread.
class FakeAdSdk : public AdSdk {
 public:
  void Initialize(std::function<void()> onComplete) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                               AdPosition position) override;

  int InitializeCalls() const;
  /// Calls the completions given to Initialize so far, on the calling thread.
  void CompleteInitialization();

  /// Every rewarded ad object made, oldest first.
  std::vector<std::shared_ptr<FakeRewardedAd>> RewardedAds() const;
  /// The newest rewarded ad object; null if none was made.
  std::shared_ptr<FakeRewardedAd> LastRewardedAd() const;
  std::vector<std::shared_ptr<FakeBannerView>> Banners() const;
  /// Every request made so far: the rewarded ads' (oldest ad first), then the banners'.
  std::vector<AdRequest> AllRequests() const;

 private:
  mutable std::mutex mutex_;
  int initializeCalls_ = 0;
  std::vector<std::function<void()>> completions_;
  std::vector<std::shared_ptr<FakeRewardedAd>> rewardedAds_;
  std::vector<std::shared_ptr<FakeBannerView>> banners_;
};

}  // namespace engine
