// The ball template and the splash effect.
#include <memory>

#include "content/Content.h"
#include "content/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/effect/EffectParticle.h"
#include "game/stage/Ball.h"

namespace content {

// Built on the first call and then kept, so each caller gets the same template object.
std::shared_ptr<engine::Template> BallTemplate() {
  static const auto tpl = engine::Template::Make<engine::Transform>("Ball", [](engine::GameObject& root) {
    // The scale carries the size: the collider's 0.5 radius times 1.3 gives 0.65, half of
    // BALL_DIAMETER.
    root.GetTransform().SetLocalScale(engine::Vec3::One() * BALL_DIAMETER);
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.mass = 1;
    // Goals have a floor and side walls but no front or back collider, so a ball drifting in z
    // could slip out of a cup.
    body.lockToPlaneZ = true;
    body.angularDrag = 0.05f;
    auto& collider = root.AddComponent<engine::SphereCollider>();
    collider.radius = 0.5f;
    collider.material = {.bounciness = 0.55f, .friction = 0.3f};
    auto& renderer = root.AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::MeshKind::Sphere;
    // The goals' shared red material; to recolour a ball, point it at another material rather than
    // change this one.
    renderer.material = MaterialOf(ColorType::Red);
    auto& ball = root.AddComponent<Ball>();
    ball.liftTime = BALL_LIFE_TIME;
    ball.ballRigidbody = &body;
    ball.render = &renderer;
  });
  return tpl;
}

void RegisterPlayTemplates() {
  // The path is the lookup key, so code that loads the effect must use the same string.
  engine::Resources::Register<engine::Template>(
      "Effects/EffSplash",
      engine::Template::Make<engine::Transform>("EffSplash", [](engine::GameObject& root) {
        auto& ps = root.AddComponent<engine::ParticleSystem>();
        ps.settings.burstCount = 28;
        ps.settings.lifetime = 0.45f;
        ps.settings.startSpeed = 9;
        ps.settings.coneAngle = 65;
        // Against a start speed of 9, a particle shot straight up stops rising after 9 / 22, about
        // 0.41 s, just inside its 0.45 s life.
        ps.settings.gravity = 22;
        ps.settings.startSize = 0.55f;
        ps.settings.endSize = 0.15f;
        ps.settings.startColor = PAPER;
        // The same colour at zero alpha, so the drops fade without shifting hue.
        ps.settings.endColor = PAPER.WithAlpha(0);
        auto& effect = root.AddComponent<EffectParticle>();
        effect.particles = {&ps};
      }));
}

}  // namespace content
