// UIRaycast: an invisible touch target: catches pointer events over its rectangle and draws
// nothing.
#pragma once

#include "engine/ui/Graphic.h"

class UIRaycast : public engine::Graphic {
 public:
  // Nothing to rebuild, nothing to draw; raycasting is the base graphic's.
  void SetMaterialDirty() override {}
  void SetVerticesDirty() override {}
  void FillMesh(engine::UiDrawList&) const override {}
};
