// The advertising SDK's banner view for one unit id, anchored at an edge of the screen.
#pragma once

#include <string>

#include "engine/platform/AdRequest.h"

namespace engine {

/// Banner size in density-independent pixels; Banner() is the SDK's standard 320 x 50.
struct AdSize {
  int width = 320;
  int height = 50;
  static constexpr AdSize Banner() { return {320, 50}; }
  bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Bottom, Top };

class BannerView {
 public:
  virtual ~BannerView() = default;

  virtual const std::string& UnitId() const = 0;
  virtual AdSize Size() const = 0;
  virtual AdPosition Position() const = 0;
  /// Asks for a banner; it stays hidden until Show.
  virtual void Load(const AdRequest& request) = 0;
  /// Shows the banner (once it has loaded, if it has not yet).
  virtual void Show() = 0;
  /// Takes the banner down for good.
  virtual void Destroy() = 0;
};

}  // namespace engine
