/*
 * Readies a reused ball for launch and tests whether its position or remaining life ends play.
 */
#include "game/stage/Ball.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quat.h"
#include "game/stage/StageRules.h"

void Ball::Reset(::ColorType type, const std::shared_ptr<engine::Material>& mat) {
  SetDeadTime(liftTime);
  // Both velocities are cleared, or the last launch's motion would carry over.
  ballRigidbody->SetVelocity(engine::Vec3::Zero());
  ballRigidbody->SetAngularVelocity(engine::Vec3::Zero());
  GetTransform().SetLocalRotation(engine::Quat::Identity());
  SetColorType(type);
  if (engine::MeshRenderer* r = render.Get()) r->SetMaterial(mat);
}

bool Ball::IsDead() const { return StageRules::IsOutOfPlay(GetTransform().Position(), deadTime); }
