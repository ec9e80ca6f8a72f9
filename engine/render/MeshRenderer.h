// MeshRenderer: draws one built-in mesh at its object's transform with a shared material.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshKind mesh = MeshKind::Box;
  /// Shared: changing the material changes every renderer that holds it.
  std::shared_ptr<Material> material;

  void SetMaterial(std::shared_ptr<Material> m) { material = std::move(m); }

  /// Drawn by the running engine's render system while active and enabled.
  void OnActivated() override;
  void OnDeactivated() override;
};

}  // namespace engine
