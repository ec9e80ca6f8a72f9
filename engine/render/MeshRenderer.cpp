/*
 * Keeps a mesh renderer on the render system's draw list from activation to deactivation; without
 * a render system, nothing happens.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void MeshRenderer::OnActivated() {
  if (RenderSystem* render = Engine::Current().GetSystem<RenderSystem>()) render->Add(*this);
}

void MeshRenderer::OnDeactivated() {
  if (RenderSystem* render = Engine::Current().GetSystem<RenderSystem>()) render->Remove(*this);
}

}  // namespace engine
