/*
 * Holds at most one SDK banner view: a reload goes through Hide, which destroys the old view
 * before the next is created and loaded.
 */
#include "game/ads/AdsBanner.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/AdSdk.h"
#include "game/ads/BuildAdRequest.h"

AdsBanner::AdsBanner(std::string adUnitId, bool flag) : adUnitId(std::move(adUnitId)), attFlag(flag) {
  sdk_ = engine::Engine::Current().GetSystem<engine::AdSdk>();
  if (!sdk_) throw std::runtime_error("AdsBanner: the engine has no advertising SDK.");
  Reload();
}

AdsBanner::~AdsBanner() { Hide(); }

void AdsBanner::Show() {
  if (!banner) Reload();
  if (banner) banner->Show();
}

void AdsBanner::Hide() {
  if (!banner) return;
  // Moved out first, so the member is already null while Destroy runs and a later Show makes a new
  // view.
  std::shared_ptr<engine::BannerView> old = std::move(banner);
  old->Destroy();
}

void AdsBanner::Reload() {
  Hide();
  banner = sdk_->CreateBannerView(adUnitId, engine::AdSize::Banner(), engine::AdPosition::Bottom);
  if (banner) banner->Load(BuildAdRequest(attFlag));
}
