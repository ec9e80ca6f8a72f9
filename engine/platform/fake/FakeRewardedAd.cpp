/*
 * Lets a test play the ad network: where an event changes whether an ad is loaded, the flag is
 * updated first and the event raised second.
 */
#include "engine/platform/fake/FakeRewardedAd.h"

namespace engine {

void FakeRewardedAd::Load(const AdRequest& request) {
  std::lock_guard lock(mutex_);
  requests_.push_back(request);
}

std::vector<AdRequest> FakeRewardedAd::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void FakeRewardedAd::RaiseLoaded() {
  // Set before the event, so a handler that asks IsLoaded() already gets true.
  loaded_ = true;
  onAdLoaded.Raise();
}

void FakeRewardedAd::RaiseFailedToLoad(AdError error) {
  loaded_ = false;
  onAdFailedToLoad.Raise(error);
}

// The loaded flag is left alone: the reward comes before the close, and RaiseClosed clears it.
void FakeRewardedAd::RaiseUserEarnedReward(AdReward reward) { onUserEarnedReward.Raise(reward); }

void FakeRewardedAd::RaiseClosed() {
  loaded_ = false;
  onAdClosed.Raise();
}

void FakeRewardedAd::RaiseFailedToShow(AdError error) {
  loaded_ = false;
  onAdFailedToShow.Raise(error);
}

}  // namespace engine
