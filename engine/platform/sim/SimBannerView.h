// A banner of the simulated network: a strip across the bottom of the screen once loaded and shown.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/BannerView.h"
#include "engine/platform/sim/SimulatedAdSdkSettings.h"

namespace engine {

class SimBannerView : public BannerView {
 public:
  static constexpr const char* STRIP_NAME = "AdBanner";

  SimBannerView(std::string unitId, AdSize size, AdPosition position, const SimulatedAdSdkSettings& settings)
      : unitId_(std::move(unitId)), size_(size), position_(position), settings_(settings) {}
  ~SimBannerView() override;

  const std::string& UnitId() const override { return unitId_; }
  AdSize Size() const override { return size_; }
  AdPosition Position() const override { return position_; }
  void Load(const AdRequest& request) override;
  void Show() override { wantShown_ = true; }
  void Destroy() override;

  void Tick(double now);
  /// The strip is on the screen.
  bool IsVisible() const { return strip_.Get() != nullptr; }

 private:
  void BuildStrip();

  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  SimulatedAdSdkSettings settings_;
  bool destroyed_ = false;
  bool loading_ = false;
  double loadDue_ = 0;
  bool loaded_ = false;
  bool wantShown_ = false;
  Ref<GameObject> strip_;
};

}  // namespace engine
