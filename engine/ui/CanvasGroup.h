// CanvasGroup: opacity, interactivity and pointer blocking for everything below it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup final : public Component {
 public:
  float alpha = 1;             ///< 0..1, multiplies into every graphic below
  bool interactable = true;    ///< combined with parent groups: all must allow
  bool blocksRaycasts = true;  ///< false lets pointers through to what lies beneath

  /// Products and conjunctions with the groups above, for an object anywhere below.
  static float EffectiveAlpha(const GameObject& g);
  static bool EffectiveInteractable(const GameObject& g);
  static bool EffectiveBlocksRaycasts(const GameObject& g);
};

}  // namespace engine
