// A rewarded ad of FakeAdSdk: records what it is asked, raises its events when a test says so.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/RewardedAd.h"

namespace engine {

/// Every member may be used from any thread.
class FakeRewardedAd : public RewardedAd {
 public:
  explicit FakeRewardedAd(std::string unitId) : unitId_(std::move(unitId)) {}

  const std::string& UnitId() const override { return unitId_; }
  void Load(const AdRequest& request) override;
  bool IsLoaded() const override { return loaded_; }
  void Show() override { ++shows_; }
  void Destroy() override { destroyed_ = true; }

  // Scripting: each raises the event as the SDK would (a load also sets the loaded flag).
  void RaiseLoaded();
  void RaiseFailedToLoad(AdError error = {3, "No fill."});
  void RaiseUserEarnedReward(AdReward reward = {"Block", 1});
  void RaiseClosed();
  void RaiseFailedToShow(AdError error = {1, "The ad could not be shown."});
  /// The loaded flag without an event (an SDK that says loaded but fails to show).
  void SetLoaded(bool loaded) { loaded_ = loaded; }

  std::vector<AdRequest> Requests() const;
  int Shows() const { return shows_; }
  bool Destroyed() const { return destroyed_; }

 private:
  std::string unitId_;
  mutable std::mutex mutex_;
  std::vector<AdRequest> requests_;  ///< guarded by mutex_
  std::atomic<bool> loaded_{false};
  std::atomic<int> shows_{0};
  std::atomic<bool> destroyed_{false};
};

}  // namespace engine
