// The banner: one SDK banner view at the bottom of the screen, shown and hidden on request.
#pragma once

#include <memory>
#include <string>

namespace engine {
class AdSdk;
class BannerView;
}  // namespace engine

class AdsBanner {
 public:
  /// Makes a banner view and loads it at once (hidden until Show). Throws when the engine has no
  /// AdSdk system.
  AdsBanner(std::string adUnitId, bool flag);
  ~AdsBanner();
  AdsBanner(const AdsBanner&) = delete;
  AdsBanner& operator=(const AdsBanner&) = delete;

  /// Shows the banner; after Hide, a new banner view is made and loaded first.
  void Show();
  /// Takes the banner view down and forgets it.
  void Hide();

 private:
  void Reload();

  std::string adUnitId;
  std::shared_ptr<engine::BannerView> banner;
  bool attFlag = false;
  engine::AdSdk* sdk_ = nullptr;
};
