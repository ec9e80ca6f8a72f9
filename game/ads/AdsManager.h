// The advertisements' facade: starts the SDK at boot, then holds the rewarded ad and the banner.
#pragma once

#include <memory>

#include "game/ads/AdUnit.h"
#include "game/ads/AdsBanner.h"
#include "game/ads/AdsReward.h"
#include "game/scene/SceneSingleton.h"

/// A scene component of the boot scene. Needs the engine systems engine::AdSdk and
/// engine::MainThreadQueue: the SDK's events reach the wrappers on the main thread.
class AdsManager : public SceneSingleton<AdsManager> {
 public:
  AdUnit rewardAdUnit;
  /// An empty or blank id: no banner.
  AdUnit bannerAdUnit;

  /// Starts the SDK's initialisation and returns at once; when it completes, the wrappers are
  /// made and IsInitialized() turns true (in a later frame). `att`: every request then asks for
  /// non-personalised ads ("npa" = "1"). Without an SDK in the engine it logs one error and the
  /// manager stays uninitialised.
  void Init(bool att);
  bool IsInitialized() const { return initialized; }
  /// Makes both wrappers and sets initialised at once, as the completion does.
  void Request();

  /// Tracking consent: nothing to ask on this platform.
  void RequestATT() {}
  bool IsNeedATT() const { return false; }
  bool IsAuthorizedATT() const { return true; }

  /// The rewarded ad; null until initialised (the SDK may never get ready). A caller that
  /// wants to show must then report the failure itself, at once:
  ///   if (AdsReward* ad = RewardAd()) ad->Show(onFinished, onFailed); else onFailed();
  AdsReward* RewardAd() const { return reward.get(); }
  /// The banner; null until initialised, and for good when the banner has no unit id.
  AdsBanner* BannerAd() const { return banner.get(); }

  void OnDestroyed() override;

 private:
  void RequestRewardBasedVideo();
  void RequestBanner();

  std::unique_ptr<AdsReward> reward;
  std::unique_ptr<AdsBanner> banner;
  bool initialized = false;
  bool attFlag = false;
  /// Read by the SDK's completion on the main thread: a completion after this manager died
  /// does nothing.
  std::shared_ptr<AdsManager*> lifetime_ = std::make_shared<AdsManager*>(this);
};
