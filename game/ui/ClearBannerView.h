// ClearBannerView: "CLEAR!" over the field in the frame a stage is cleared, while its last balls
// play out; it never takes a touch.
#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIView.h"

class ClearBannerView : public UIView {
 public:
  /// Real seconds of the banner's spring into place (the play-out speeds game time up).
  static constexpr float POP_SECONDS = 0.5f;

  engine::Ref<engine::RectTransform> banner;  ///< the text that springs in; set in the template

  /// Opacity 1 or 0; never interactable nor blocking.
  void Show(bool flag) override;
  /// Shows the banner, its text springing in from small.
  void Play();

 protected:
  /// Starts hidden.
  void OnCreate() override;

 private:
  engine::Tween popTweener;
};
