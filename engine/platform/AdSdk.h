// The mobile advertising SDK as the game uses it: start-up, rewarded ads and banners.
// Back ends: SimulatedAdSdk (sim/, the desktop's real one) and FakeAdSdk (fake/, for tests).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/platform/BannerView.h"
#include "engine/platform/RewardedAd.h"

namespace engine {

/// An engine system, so that a back end can work in the frame (a simulation counts its delays
/// there); reached with `Engine::Current().GetSystem<AdSdk>()`. Called on the main thread; what
/// it calls back may run on any thread.
class AdSdk : public EngineSystem {
 public:
  /// Back ends are found as `GetSystem<AdSdk>()`.
  using SystemInterface = AdSdk;

  /// Starts the SDK; `onComplete` runs once when it is ready (never, if it never gets ready).
  virtual void Initialize(std::function<void()> onComplete) = 0;
  /// A new rewarded ad object; it loads nothing until asked.
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
  /// A new banner view; it loads nothing until asked.
  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                       AdPosition position) = 0;
};

}  // namespace engine
