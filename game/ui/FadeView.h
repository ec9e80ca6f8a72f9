// FadeView: the screen cover put up while the scene manager changes scenes.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/Image.h"
#include "game/ui/FlipImage.h"
#include "game/ui/UIView.h"

class FadeView : public UIView {
 public:
  engine::Ref<engine::Image> fadeBg;  ///< the full-screen background; set in the template
  engine::Ref<FlipImage> flipImage;   ///< the turning logo; set in the template

  /// Sets the flag, waits a frame, then puts the cover up; ends at once (without `onFinish`)
  /// when a fade-out is already under way, and without putting the cover up or `onFinish` when
  /// a fade-in has ended in the meantime. `time` does not change what happens.
  engine::Task FadeOut(float time, std::function<void()> onFinish = nullptr);
  /// Shows the cover for one frame, then clears the flag, hides it and runs `onFinish`.
  engine::Task FadeIn(float time, std::function<void()> onFinish = nullptr);

  bool FadeOutFlag() const { return fadeOutFlag; }

 protected:
  void OnCreate() override;

 private:
  bool fadeOutFlag = false;
};
