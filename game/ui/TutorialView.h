// TutorialView: the first stage's hint, a finger sliding from a start mark to a goal mark.
#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIView.h"

class TutorialView : public UIView {
 public:
  /// Seconds of one slide of the finger.
  static constexpr float SLIDE_DURATION = 2.0f;

  engine::Ref<engine::RectTransform> finger;  ///< set in the template
  engine::Ref<engine::RectTransform> start;   ///< only marks where the slide begins
  engine::Ref<engine::RectTransform> goal;    ///< only marks where the slide ends

  /// Opacity 1 or 0; never interactable nor blocking, so touches pass through to the panels.
  void Show(bool flag) override;
  /// Shows the view and slides the finger from `start` to `goal` over and over.
  void Play();
  /// Stops the slide where it is and hides the view.
  void Stop();

  bool IsPlaying() const { return loopTweener.IsActive(); }

 private:
  engine::Tween loopTweener;
};
