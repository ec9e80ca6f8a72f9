// Canvas: the root of a screen-space user interface, drawn in sorting order.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;

enum class RenderMode {
  ScreenSpaceOverlay,  ///< drawn over everything, in screen pixels
  ScreenSpaceCamera,   ///< laid out in screen pixels, drawn through `worldCamera`
};

class Canvas final : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// Higher draws above lower.
  int sortingOrder = 0;
  Ref<Camera> worldCamera;

  /// Canvas units to pixels (from a CanvasScaler on the same object, else 1).
  float ScaleFactor() const { return scaleFactor_; }
  /// Fits the canvas's rectangle to the screen; runs on creation and when the screen changes.
  void ApplyLayout();

  void OnCreated() override;
  void OnFrame() override;

 private:
  float scaleFactor_ = 1;
  int laidOutWidth_ = 0;
  int laidOutHeight_ = 0;
};

}  // namespace engine
