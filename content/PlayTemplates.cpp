// The ball template and the effects: the splash, a wrong ball's puff, a granted block's burst.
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
  engine::Resources::Register<engine::Template>(
      "Effects/EffSplash",
      engine::Template::Make<engine::Transform>("EffSplash", [](engine::GameObject& root) {
        auto& ps = root.AddComponent<engine::ParticleSystem>();
        ps.settings.burstCount = 28;
        ps.settings.lifetime = 0.45f;
        ps.settings.startSpeed = 9;
        ps.settings.coneAngle = 65;
        ps.settings.gravity = 22;
        ps.settings.startSize = 0.55f;
        ps.settings.endSize = 0.15f;
        ps.settings.startColor = PAPER;
        ps.settings.endColor = PAPER.WithAlpha(0);
        auto& effect = root.AddComponent<EffectParticle>();
        effect.particles = {&ps};
      }));
  // A ball in a goal of another colour: a pale puff of smoke that rises out of the cup and
  // thins away, no colour of any goal, so the miss reads without looking like a score.
  engine::Resources::Register<engine::Template>(
      "Effects/EffWrong", engine::Template::Make<engine::Transform>("EffWrong", [](engine::GameObject& root) {
        auto& ps = root.AddComponent<engine::ParticleSystem>();
        ps.settings.burstCount = 14;
        ps.settings.lifetime = 0.55f;
        ps.settings.startSpeed = 4.5f;
        ps.settings.coneAngle = 55;
        ps.settings.gravity = -3;
        ps.settings.startSize = 0.8f;
        ps.settings.endSize = 1.8f;
        ps.settings.startColor = SMOKE;
        ps.settings.endColor = SMOKE.WithAlpha(0);
        auto& effect = root.AddComponent<EffectParticle>();
        effect.particles = {&ps};
      }));
  // A block granted by an advertisement: warm sparks all round it, as its light flashes.
  engine::Resources::Register<engine::Template>(
      "Effects/EffArrive",
      engine::Template::Make<engine::Transform>("EffArrive", [](engine::GameObject& root) {
        auto& ps = root.AddComponent<engine::ParticleSystem>();
        ps.settings.burstCount = 36;
        ps.settings.lifetime = 0.7f;
        ps.settings.startSpeed = 10;
        ps.settings.coneAngle = 180;
        ps.settings.gravity = 8;
        ps.settings.startSize = 0.9f;
        ps.settings.endSize = 0.25f;
        ps.settings.startColor = BUTTON_MAIN;
        ps.settings.endColor = BLOCK_LIT.WithAlpha(0);
        auto& effect = root.AddComponent<EffectParticle>();
        effect.particles = {&ps};
      }));
}

}  // namespace content
