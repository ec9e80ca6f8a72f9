// A rewarded ad of the simulated network: a full-screen overlay with a countdown and a close
// button, drawn with the UI toolkit above everything else.
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/RewardedAd.h"
#include "engine/platform/sim/SimulatedAdSdkSettings.h"

namespace engine {

class Text;

class SimRewardedAd : public RewardedAd, public std::enable_shared_from_this<SimRewardedAd> {
 public:
  /// Names of the overlay's objects (tests and replays find them by name).
  static constexpr const char* OVERLAY_NAME = "AdOverlay";
  static constexpr const char* COUNTDOWN_NAME = "AdCountdown";
  static constexpr const char* CLOSE_NAME = "AdClose";

  SimRewardedAd(std::string unitId, const SimulatedAdSdkSettings& settings)
      : unitId_(std::move(unitId)), settings_(settings) {}
  ~SimRewardedAd() override;

  const std::string& UnitId() const override { return unitId_; }
  void Load(const AdRequest& request) override;
  bool IsLoaded() const override { return loaded_; }
  void Show() override;
  void Destroy() override;

  /// Counts down the load, the failed show and the watching; called by the network each frame.
  void Tick(double now);
  bool IsShowing() const { return showing_; }
  /// What the close button does: ends the ad, with the reward if it was watched to the end.
  void Close();

 private:
  void BuildOverlay();
  void TakeDownOverlay();
  void UpdateCountdown(double now);

  std::string unitId_;
  SimulatedAdSdkSettings settings_;
  bool destroyed_ = false;
  bool loading_ = false;
  double loadDue_ = 0;
  bool loaded_ = false;
  bool failShowPending_ = false;
  bool showing_ = false;
  double showStart_ = 0;
  bool rewarded_ = false;
  int shownSeconds_ = -1;
  Ref<GameObject> overlay_;
  Ref<Text> countdown_;
};

}  // namespace engine
