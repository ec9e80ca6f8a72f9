// Ball: the component on each ball object; its colour, its remaining life and its reset.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/stage/ColorType.h"

class Ball : public engine::Component {
 public:
  /// Seconds a launched ball stays in play at most.
  float liftTime = 10;
  /// The ball's body; required.
  engine::Ref<engine::Rigidbody> ballRigidbody;
  /// Draws the ball; may be empty.
  engine::Ref<engine::MeshRenderer> render;

  /// Seconds of life left.
  float DeadTime() const { return deadTime; }
  ::ColorType ColorType() const { return colorType; }

  /// Prepares the ball for a new launch: full life, at rest, upright, in `colorType` drawn with `mat`.
  void Reset(::ColorType colorType, const std::shared_ptr<engine::Material>& mat);
  void UpdateLife(float deltaTime) { deadTime -= deltaTime; }
  /// Below the field (y < -25) or out of life (DeadTime <= 0).
  bool IsDead() const;

 protected:
  void SetDeadTime(float value) { deadTime = value; }
  void SetColorType(::ColorType value) { colorType = value; }

 private:
  float deadTime = 0;
  ::ColorType colorType = ::ColorType::Red;
};
