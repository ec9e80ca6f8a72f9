// FlipImage: the turning logo of the fade cover; shows its back or the next face as it turns.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class FlipImage : public engine::Component {
 public:
  /// Whether the face is towards the viewer: the angle about the vertical axis is below 90
  /// or at least 270 degrees.
  bool front = true;
  /// The faces shown in turn; set in the template; must not be empty.
  std::vector<std::shared_ptr<const engine::Sprite>> frontSpriteList;
  /// The picture shown while the back is towards the viewer.
  std::shared_ptr<const engine::Sprite> backSprite;

  /// Faces shown after a turn so far; the next face is this modulo the list's size.
  int CurrentFontSpriteIndex() const { return currentFontSpriteIndex; }

  /// Finds the rect transform and image and shows the first face. Throws (and stops the
  /// logo) when either is missing or the face list is empty.
  void OnStart() override;
  void OnFrame() override;

 private:
  void ShowFace();

  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::Image> image;
  int currentFontSpriteIndex = 0;
  bool prevFace = true;
};
