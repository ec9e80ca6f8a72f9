// The rewarded ad: keeps one ad loading or loaded, shows it and reports the outcome.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class AdSdk;
class MainThreadQueue;
class RewardedAd;
}  // namespace engine

/// Main-thread object. The SDK's events are handed to the main thread and run in the frame's
/// input step; events of an ad object that was replaced are dropped.
class AdsReward {
 public:
  /// Seconds of real time between a failed load and the next try.
  static constexpr double RETRY_DELAY = 0.2;

  /// Starts loading an ad at once. `flag`: every request asks for non-personalised ads.
  /// Throws when the engine has no AdSdk or MainThreadQueue system.
  AdsReward(std::string adUnitId, bool flag);
  ~AdsReward();
  AdsReward(const AdsReward&) = delete;
  AdsReward& operator=(const AdsReward&) = delete;

  /// Set when the SDK reported a load, cleared when it reported a failed one.
  bool IsLoadedAds() const { return isLoadedAds; }
  /// Cleared by Show; set when the SDK reports the reward earned.
  bool IsRewarded() const { return isRewarded; }
  /// Cleared by Show; set when the SDK reports the ad closed.
  bool IsClosed() const { return isClosed; }

  /// There is an ad object and the SDK says it has loaded.
  bool IsLoaded() const;
  /// Shows the loaded ad: `onFinished` runs once it was watched to its reward and closed,
  /// `onFailed` when it was closed early or could not be shown. With no ad loaded, `onFailed`
  /// runs at once (inside the call) and a new load starts. Either may be empty. Each outcome
  /// starts the next load before its callback runs.
  void Show(std::function<void()> onFinished, std::function<void()> onFailed);

 private:
  using Handler = void (AdsReward::*)();

  void Reload();
  /// Detaches the handlers of the current ad object and gives it up.
  void Release();
  /// What an SDK thread runs for an event: hands `handler` to the main thread, for this ad only.
  std::function<void()> Forward(Handler handler);

  void HandleLoaded();
  void HandleFailToLoad();
  void HandleRewarded();
  void HandleClosedReward();
  void HandleFailedToShow();

  std::string adUnitId;
  std::shared_ptr<engine::RewardedAd> reward;
  std::function<void()> onSuccess;
  std::function<void()> onFailure;
  bool attFlag = false;
  bool isLoadedAds = false;
  bool isRewarded = false;
  bool isClosed = false;

  engine::AdSdk* sdk_ = nullptr;
  engine::MainThreadQueue* queue_ = nullptr;
  /// Counts the ad objects; an event carries the count of its ad and is dropped if it is stale.
  std::uint64_t generation_ = 0;
  /// Main-thread jobs reach this object only while it lives.
  std::shared_ptr<AdsReward*> lifetime_;
};
