#include "game/stage/Game.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "game/stage/Operatable.h"
#include "game/stage/PlayField.h"

namespace {
// A generous touch target around the finger's line of sight, in world units.
constexpr float SELECT_RADIUS = 2.0f;
constexpr float SELECT_DISTANCE = 100.0f;
}  // namespace

Game::Game() : operatablePlane(-engine::Vec3::Forward(), PlayField::PLANE_Z) {}

engine::Ray Game::PointerRay(engine::Vec2 p) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    throw std::runtime_error("Failed to read the pointer at (" + std::to_string(p.x) + ", " +
                             std::to_string(p.y) + "): there is no main camera.");
  }
  return camera->ScreenPointToRay({p.x, p.y, 0});
}

void Game::Down(engine::Vec2 p) {
  const engine::Ray ray = PointerRay(p);
  if (std::optional<float> e = operatablePlane.Raycast(ray)) prev = ray.GetPoint(*e);
  // A second finger's press replaces the selection: the block held so far is let go.
  if (Operatable* held = Held()) held->Drop();
  // Cleared first, so that a failed pick leaves nothing held.
  selectOperatable.Reset();
  selectOperatable = GetSelectOperatable(ray.origin, SELECT_RADIUS, ray.direction).value_or(nullptr);
  if (Operatable* picked = Held()) picked->Pick();
}

void Game::Drag(engine::Vec2 p) {
  engine::Transform* target = selectOperatable.Get();
  if (!target) return;
  const engine::Ray ray = PointerRay(p);
  std::optional<float> e = operatablePlane.Raycast(ray);
  // A ray missing the plane moves nothing; the next hit catches up from prev.
  if (!e) return;
  const engine::Vec3 h = ray.GetPoint(*e);
  const engine::Vec3 pos = target->Position();
  target->SetPosition({pos.x + h.x - prev.x, pos.y + h.y - prev.y, pos.z});
  prev = h;
}

void Game::Up(engine::Vec2) {
  if (Operatable* held = Held()) held->Drop();
  selectOperatable.Reset();
  // A copy: the callback may replace OnUp while it runs.
  if (std::function<void()> callback = OnUp) callback();
}

Operatable* Game::Held() const {
  engine::Transform* t = selectOperatable.Get();
  return t ? t->GetGameObject().GetComponent<Operatable>() : nullptr;
}

std::optional<engine::Ref<engine::Transform>> Game::GetSelectOperatable(engine::Vec3 pos, float r,
                                                                        engine::Vec3 dir) const {
  const int layer = engine::Physics::NameToLayer(PlayField::OPERATABLE_LAYER);
  if (layer < 0) {
    throw std::runtime_error("Failed to pick an obstacle: no physics layer is named '" +
                             std::string(PlayField::OPERATABLE_LAYER) + "'.");
  }
  std::optional<engine::RaycastHit> hit =
      engine::Physics::SphereCast(pos, r, dir, SELECT_DISTANCE, engine::PhysicsLayers::Bit(layer));
  if (!hit || !hit->transform) return std::nullopt;
  return engine::Ref<engine::Transform>(hit->transform);
}
