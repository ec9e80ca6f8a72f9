/*
 * Simulates a banner: Load sets a due time on the real-time clock, Tick finishes the load once
 * that time has come, and the strip is drawn when the banner is both loaded and wanted. Destroy is
 * final, as Load and Tick do nothing after it.
 */
#include "engine/platform/sim/SimBannerView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/sim/SimAdCanvas.h"
#include "engine/platform/sim/SimulatedAdSdk.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
// Lets a load count as due when rounding leaves the clock a hair short of it.
constexpr double DUE_SLACK = 1e-9;
// A phone is about 360 density-independent pixels wide; the canvas is 540 units wide.
constexpr float UNITS_PER_DP = 540.0f / 360.0f;
const Rgba STRIP{0.12f, 0.12f, 0.15f, 1};
const Rgba CREATIVE{0.26f, 0.52f, 0.86f, 1};
}  // namespace

SimBannerView::~SimBannerView() { SimAdCanvas::TakeDown(strip_.Get()); }

void SimBannerView::Load(const AdRequest&) {
  if (destroyed_) return;
  loading_ = true;
  // Another load before this time restarts the wait.
  loadDue_ = Time::Realtime() + settings_.loadDelay;
}

void SimBannerView::Destroy() {
  destroyed_ = true;
  loading_ = false;
  wantShown_ = false;
  SimAdCanvas::TakeDown(strip_.Get());
  strip_.Reset();
}

void SimBannerView::Tick(double now) {
  if (destroyed_) return;
  if (loading_ && now + DUE_SLACK >= loadDue_) {
    loading_ = false;
    // A banner that cannot be filled stays empty: nothing is drawn.
    loaded_ = settings_.mode != AdSimMode::NoFill;
  }
  // Tested on each tick, so a show asked for before the load finishes takes effect then, and a
  // strip that has gone is built again.
  if (loaded_ && wantShown_ && !strip_.Get()) BuildStrip();
}

void SimBannerView::BuildStrip() {
  GameObject& root = SimAdCanvas::MakeRoot(STRIP_NAME, SimulatedAdSdk::BANNER_SORT_ORDER);
  // At 1.5 units per dp, a 320 x 50 banner becomes 480 x 75 units.
  const float height = static_cast<float>(size_.height) * UNITS_PER_DP;
  const float width = static_cast<float>(size_.width) * UNITS_PER_DP;
  const bool top = position_ == AdPosition::Top;
  // Anchors and pivot share this edge, so the strip stays on screen: it hangs down from the top or
  // rises from the bottom.
  const float edge = top ? 1.0f : 0.0f;
  GameObject& strip = SimAdCanvas::Panel(root, "AdBannerStrip", {0, edge}, {1, edge}, {0.5f, edge}, {0, 0},
                                         {0, height}, STRIP)
                          .GetGameObject();
  GameObject& creative = SimAdCanvas::Panel(strip, "AdBannerCreative", {0.5f, 0.5f}, {0.5f, 0.5f},
                                            {0.5f, 0.5f}, {0, 0}, {width, height}, CREATIVE)
                             .GetGameObject();
  SimAdCanvas::Caption(creative, "AdBannerText", "Sample banner ad", 28, Rgba::White());
  strip_ = &root;
}

}  // namespace engine
