// The pieces the simulated network's ads are drawn with: a canvas above the game, panels, captions.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace engine {

class GameObject;
class Image;
class Text;

struct SimAdCanvas {
  /// A screen canvas laid out for 540 x 960, drawn at `sortingOrder`; a root of the active scene.
  static GameObject& MakeRoot(const char* name, int sortingOrder);
  /// A coloured panel under `parent`, placed by anchors, pivot, offset and size (canvas units).
  static Image& Panel(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                      Vec2 position, Vec2 size, Rgba color);
  /// A caption filling `parent`.
  static Text& Caption(GameObject& parent, const char* name, std::string text, float fontSize, Rgba color);
  /// Takes down an object made here; nothing once the engine has gone.
  static void TakeDown(GameObject* root);
};

}  // namespace engine
