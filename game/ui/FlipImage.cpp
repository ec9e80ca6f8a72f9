/*
 * Each frame the angle about the vertical axis is turned into a side, and the sprite changes only
 * when that side differs from the frame before. OnFrame uses the transform and image unchecked, so
 * it relies on OnStart having found them.
 */
#include "game/ui/FlipImage.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"

void FlipImage::OnStart() {
  rectTransform = dynamic_cast<engine::RectTransform*>(&GetTransform());
  image = GetComponent<engine::Image>();
  const char* missing = !rectTransform            ? "it has no rect transform"
                        : !image                  ? "it has no image"
                        : frontSpriteList.empty() ? "its face list is empty"
                                                  : nullptr;
  if (missing) {
    // Stopped here so that a broken logo reports once instead of every frame.
    SetEnabled(false);
    throw std::runtime_error("Failed to start logo '" + Name() + "': " + missing + ".");
  }
  ShowFace();
}

void FlipImage::OnFrame() {
  const float angle = rectTransform->LocalRotation().EulerAngles().y;
  // Angles of 80 and 280 degrees count as the face, 90 and 269 as the back.
  const bool face = angle < 90.0f || angle >= 270.0f;
  front = face;
  if (face == prevFace) return;
  prevFace = face;
  if (!face) {
    image->SetSprite(backSprite);
    return;
  }
  ShowFace();
  ++currentFontSpriteIndex;
}

void FlipImage::ShowFace() {
  const int count = static_cast<int>(frontSpriteList.size());
  // The modulo wraps round the list: with 3 faces, index 4 shows face 1. It needs a count above 0,
  // hence the check in OnStart.
  image->SetSprite(frontSpriteList[static_cast<std::size_t>(currentFontSpriteIndex % count)]);
}
