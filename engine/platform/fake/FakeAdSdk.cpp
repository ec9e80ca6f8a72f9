/*
 * Records what is asked of it and hands out fake ads, which it also keeps so that a test can reach
 * them later. Initialize only stores its completion; CompleteInitialization runs it. One mutex
 * guards the lists and the counter, and the list getters return copies, so a caller can walk one
 * while another thread adds an ad.
 */
#include "engine/platform/fake/FakeAdSdk.h"

namespace engine {

void FakeAdSdk::Initialize(std::function<void()> onComplete) {
  std::lock_guard lock(mutex_);
  ++initializeCalls_;
  completions_.push_back(std::move(onComplete));
}

int FakeAdSdk::InitializeCalls() const {
  std::lock_guard lock(mutex_);
  return initializeCalls_;
}

void FakeAdSdk::CompleteInitialization() {
  // Taken out under the lock but called after its release: a completion may call back into this
  // object, and the mutex is not recursive. The swap also means each one runs once.
  std::vector<std::function<void()>> completions;
  {
    std::lock_guard lock(mutex_);
    completions.swap(completions_);
  }
  for (auto& complete : completions)
    if (complete) complete();
}

std::shared_ptr<RewardedAd> FakeAdSdk::CreateRewardedAd(const std::string& unitId) {
  auto ad = std::make_shared<FakeRewardedAd>(unitId);
  std::lock_guard lock(mutex_);
  rewardedAds_.push_back(ad);
  return ad;
}

std::shared_ptr<BannerView> FakeAdSdk::CreateBannerView(const std::string& unitId, AdSize size,
                                                        AdPosition position) {
  auto banner = std::make_shared<FakeBannerView>(unitId, size, position);
  std::lock_guard lock(mutex_);
  banners_.push_back(banner);
  return banner;
}

std::vector<std::shared_ptr<FakeRewardedAd>> FakeAdSdk::RewardedAds() const {
  std::lock_guard lock(mutex_);
  return rewardedAds_;
}

std::shared_ptr<FakeRewardedAd> FakeAdSdk::LastRewardedAd() const {
  std::lock_guard lock(mutex_);
  return rewardedAds_.empty() ? nullptr : rewardedAds_.back();
}

std::vector<std::shared_ptr<FakeBannerView>> FakeAdSdk::Banners() const {
  std::lock_guard lock(mutex_);
  return banners_;
}

std::vector<AdRequest> FakeAdSdk::AllRequests() const {
  std::vector<AdRequest> out;
  // No lock is taken here: RewardedAds() and Banners() each take mutex_, so holding it already
  // would deadlock.
  for (const auto& ad : RewardedAds())
    for (const AdRequest& r : ad->Requests()) out.push_back(r);
  for (const auto& b : Banners())
    for (const AdRequest& r : b->Requests()) out.push_back(r);
  return out;
}

}  // namespace engine
