#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

constexpr float DEG2RAD = std::numbers::pi_v<float> / 180.0f;

/// A random unit vector within `coneDeg` of the unit `axis`, uniform over the cap's area.
Vec3 RandomInCone(Vec3 axis, float coneDeg) {
  const float cosMax = std::cos(std::clamp(coneDeg, 0.0f, 180.0f) * DEG2RAD);
  const float cosTheta = 1.0f - Random::Value() * (1.0f - cosMax);
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = Random::Value() * 2.0f * std::numbers::pi_v<float>;
  // Any vector not parallel to the axis gives the two others of an orthonormal frame.
  const Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3::Up() : Vec3::Right();
  const Vec3 u = Vec3::Cross(axis, helper).Normalized();
  const Vec3 v = Vec3::Cross(axis, u);
  return axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  // Walked without collecting, so playing an effect allocates nothing beyond its particles.
  GetGameObject().VisitSubtree(
      true,
      [](GameObject& g, void* ctx) {
        for (const auto& c : g.Components())
          if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) (*static_cast<F*>(ctx))(*ps);
        return true;
      },
      &f);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
    // A system on an inactive object is not simulated; starting it would leave it "playing"
    // for ever, so it ignores Play like a disabled one.
    if (!ps.IsActiveAndEnabled()) return;
    if (ps.paused_) {
      ps.paused_ = false;
      ps.playing_ = !ps.particles_.empty();
    } else if (!ps.playing_) {
      ps.Emit();
    }
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
    if (!ps.playing_) return;
    ps.playing_ = false;
    ps.paused_ = true;
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
    ps.playing_ = false;
    ps.paused_ = false;
    ps.particles_.clear();
  });
}

void ParticleSystem::Emit() {
  particles_.clear();
  const int count = std::max(0, settings.burstCount);
  particles_.reserve(static_cast<std::size_t>(count));
  const Transform& t = GetTransform();
  const Vec3 origin = t.Position();
  // The cone follows the object's rotation; the particles then move in world space.
  Vec3 axis = (t.Rotation() * settings.direction).Normalized();
  if (axis.SqrLength() == 0) axis = Vec3::Up();
  const float jitter = std::clamp(settings.speedJitter, 0.0f, 1.0f);
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = origin;
    const float speed = settings.startSpeed * (1.0f + jitter * Random::Range(-1.0f, 1.0f));
    p.velocity = RandomInCone(axis, settings.coneAngle) * speed;
    p.lifetime = settings.lifetime;
    particles_.push_back(p);
  }
  playing_ = settings.lifetime > 0 && !particles_.empty();
  if (!playing_) particles_.clear();
}

void ParticleSystem::OnActivated() {
  if (RenderSystem* render = Engine::Current().GetSystem<RenderSystem>()) render->Add(*this);
}

void ParticleSystem::OnDeactivated() {
  if (RenderSystem* render = Engine::Current().GetSystem<RenderSystem>()) render->Remove(*this);
}

void ParticleSystem::OnFrame() {
  if (!playing_) return;
  const float dt = Time::DeltaTime();
  if (dt <= 0) return;
  const Vec3 fall{0, -settings.gravity * dt, 0};
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += fall;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (particles_.empty()) playing_ = false;
}

float ParticleSystem::SizeAt(const Particle& p) const {
  const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  return Lerp(settings.startSize, settings.endSize, t);
}

Rgba ParticleSystem::ColorAt(const Particle& p) const {
  const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  const Rgba& a = settings.startColor;
  const Rgba& b = settings.endColor;
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace engine
