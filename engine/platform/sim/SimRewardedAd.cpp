/*
 * Runs a rewarded ad as a set of flags that Tick moves forward. Load sets a due time, and a later
 * Tick turns it into a loaded ad or a no-fill error. Show spends the loaded ad and puts up the
 * overlay, or leaves a failure for the next Tick to report. While the overlay is up, Tick grants
 * the reward once and refreshes the countdown. Close ends the showing and raises onAdClosed, while
 * Destroy ends everything without an event.
 */
#include "engine/platform/sim/SimRewardedAd.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/sim/SimAdCanvas.h"
#include "engine/platform/sim/SimulatedAdSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// The fixed clock adds 1/30 s per frame: 30 frames must count as the full second they are.
constexpr double DUE_SLACK = 1e-9;
const Rgba BACKDROP{0.06f, 0.06f, 0.09f, 1};
const Rgba CREATIVE{0.93f, 0.55f, 0.18f, 1};
const Rgba CLOSE_FACE{0.25f, 0.25f, 0.30f, 1};
const Rgba LABEL{0.80f, 0.80f, 0.84f, 1};
}  // namespace

SimRewardedAd::~SimRewardedAd() { TakeDownOverlay(); }

// A repeated call drops an ad already loaded and starts the delay again from now.
void SimRewardedAd::Load(const AdRequest&) {
  if (destroyed_) return;
  loading_ = true;
  loaded_ = false;
  loadDue_ = Time::Realtime() + settings_.loadDelay;
}

void SimRewardedAd::Show() {
  if (destroyed_ || showing_) return;
  if (!loaded_ || settings_.mode == AdSimMode::Fail) {
    // Reported from the next tick, as an SDK reports it from its own thread.
    failShowPending_ = true;
    loaded_ = false;
    return;
  }
  // One load pays for one showing, so the next Show needs another Load first.
  loaded_ = false;
  showing_ = true;
  rewarded_ = false;
  showStart_ = Time::Realtime();
  BuildOverlay();
  UpdateCountdown(showStart_);
}

void SimRewardedAd::Destroy() {
  destroyed_ = true;
  loading_ = false;
  loaded_ = false;
  failShowPending_ = false;
  showing_ = false;
  TakeDownOverlay();
}

void SimRewardedAd::Tick(double now) {
  if (destroyed_) return;
  if (loading_ && now + DUE_SLACK >= loadDue_) {
    // Cleared before the events, so a handler can call Load again and its new request stays
    // pending.
    loading_ = false;
    if (settings_.mode == AdSimMode::NoFill) {
      onAdFailedToLoad.Raise({3, "No fill."});
    } else {
      loaded_ = true;
      onAdLoaded.Raise();
    }
  }
  if (failShowPending_) {
    failShowPending_ = false;
    onAdFailedToShow.Raise({1, "The ad could not be shown."});
  }
  if (showing_) {
    if (!overlay_.Get()) {
      // Something took the overlay away (a scene unload): the player saw it end early.
      Close();
      return;
    }
    if (!rewarded_ && now - showStart_ + DUE_SLACK >= settings_.watchTime) {
      rewarded_ = true;
      onUserEarnedReward.Raise({"Reward", 1});
    }
    UpdateCountdown(now);
  }
}

void SimRewardedAd::Close() {
  if (!showing_) return;
  // Cleared before the event, so a handler that calls Close again returns at once and onAdClosed
  // is raised once per showing.
  showing_ = false;
  TakeDownOverlay();
  onAdClosed.Raise();
}

void SimRewardedAd::BuildOverlay() {
  GameObject& root = SimAdCanvas::MakeRoot(OVERLAY_NAME, SimulatedAdSdk::OVERLAY_SORT_ORDER);
  // The backdrop takes every pointer: nothing of the game below can be touched while the ad runs.
  GameObject& backdrop =
      SimAdCanvas::Panel(root, "AdBackdrop", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, BACKDROP)
          .GetGameObject();
  SimAdCanvas::Caption(
      SimAdCanvas::Panel(backdrop, "AdLabel", {0, 1}, {0, 1}, {0, 1}, {24, -24}, {260, 60}, Rgba::Clear())
          .GetGameObject(),
      "AdLabelText", "Advertisement", 28, LABEL);
  GameObject& creative = SimAdCanvas::Panel(backdrop, "AdCreative", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                            {0, 60}, {440, 440}, CREATIVE)
                             .GetGameObject();
  SimAdCanvas::Caption(creative, "AdCreativeText", "Sample ad\n" + unitId_, 36, Rgba::White());
  GameObject& countdown = SimAdCanvas::Panel(backdrop, "AdCountdownPanel", {0.5f, 0.5f}, {0.5f, 0.5f},
                                             {0.5f, 0.5f}, {0, -240}, {480, 64}, Rgba::Clear())
                              .GetGameObject();
  countdown_ = &SimAdCanvas::Caption(countdown, COUNTDOWN_NAME, "", 34, Rgba::White());

  Image& closeFace =
      SimAdCanvas::Panel(backdrop, CLOSE_NAME, {1, 1}, {1, 1}, {1, 1}, {-24, -24}, {150, 70}, CLOSE_FACE);
  SimAdCanvas::Caption(closeFace.GetGameObject(), "AdCloseText", "Close", 30, Rgba::White());
  auto& close = closeFace.GetGameObject().AddComponent<Button>();
  close.targetGraphic = &closeFace;
  // The button holds the ad weakly and so does not keep it alive. The locked pointer then holds it
  // until Close returns, even if a handler drops the last other reference.
  close.onClick.AddListener([weak = weak_from_this()] {
    if (auto self = weak.lock()) self->Close();
  });
  overlay_ = &root;
  // No countdown value equals -1, so the first update of each showing writes the caption.
  shownSeconds_ = -1;
}

void SimRewardedAd::TakeDownOverlay() {
  SimAdCanvas::TakeDown(overlay_.Get());
  overlay_.Reset();
  countdown_.Reset();
}

void SimRewardedAd::UpdateCountdown(double now) {
  Text* text = countdown_.Get();
  // Empty once the overlay is down, as when a reward handler closes the ad just before Tick gets
  // here.
  if (!text) return;
  // With a watchTime of 5, the caption reads 5 at the start, 4 after exactly one second and 1 at
  // 4.5 seconds. It stays at 1 until the reward is granted.
  const double left = settings_.watchTime - (now - showStart_);
  // Whole seconds left, rounded up, and the caption rebuilt only when that number changes.
  const int seconds = rewarded_ ? 0 : std::max(1, static_cast<int>(std::ceil(left - DUE_SLACK)));
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  text->SetText(seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward granted");
}

}  // namespace engine
