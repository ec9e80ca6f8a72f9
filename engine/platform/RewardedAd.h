// The advertising SDK's rewarded ad object for one unit id: load one ad, show it once.
#pragma once

#include <string>

#include "engine/platform/AdEvent.h"
#include "engine/platform/AdRequest.h"

namespace engine {

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;

  // Events; each may be raised on any thread.
  AdEvent<> onAdLoaded;
  AdEvent<const AdError&> onAdFailedToLoad;
  /// The ad was shown and the player left it, watched or not.
  AdEvent<> onAdClosed;
  /// Raised before the close when the ad was watched to its end.
  AdEvent<const AdReward&> onUserEarnedReward;
  /// The ad reported loaded could not be shown after all; no close follows.
  AdEvent<const AdError&> onAdFailedToShow;

  virtual const std::string& UnitId() const = 0;
  /// Asks for an ad; loaded or failed to load follows later.
  virtual void Load(const AdRequest& request) = 0;
  /// An ad has loaded and has not been shown yet.
  virtual bool IsLoaded() const = 0;
  /// Shows the loaded ad; the outcome comes through the events.
  virtual void Show() = 0;
  /// Gives up the ad: raises nothing more and takes down what it shows.
  virtual void Destroy() = 0;
};

}  // namespace engine
