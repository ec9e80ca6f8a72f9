// ParticleSystem: a CPU burst of camera-facing spots (splashes); simulated on scaled time.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  struct Settings {
    int burstCount = 24;       ///< particles emitted at Play from a stopped system
    float lifetime = 0.5f;     ///< seconds each particle lives
    float startSpeed = 8;      ///< m/s, in random directions of the emission cone
    float speedJitter = 0.4f;  ///< 0..1: each particle's speed varies by up to this fraction
    Vec3 direction{0, 1, 0};   ///< centre of the emission cone
    float coneAngle = 70;      ///< degrees from `direction`
    float gravity = 9.81f;     ///< m/s² downwards
    float startSize = 0.5f;    ///< world units
    float endSize = 0.1f;
    Rgba startColor = Rgba::White();
    Rgba endColor = Rgba::White().WithAlpha(0);
  };
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 0;
  };

  Settings settings;

  /// From stopped: emits a new burst. From paused: goes on where it stopped.
  /// `withChildren` plays the systems of the child objects too.
  void Play(bool withChildren = true);
  /// Freezes the particles where they are; a paused system is not playing.
  void Pause(bool withChildren = true);
  /// Ends at once and clears the particles.
  void Stop(bool withChildren = true);
  /// True from Play until the last particle has died; false while paused.
  bool IsPlaying() const { return playing_; }
  bool IsPaused() const { return paused_; }

  const std::vector<Particle>& Particles() const { return particles_; }
  /// Size and colour of a particle at its age, for drawing.
  float SizeAt(const Particle& p) const;
  Rgba ColorAt(const Particle& p) const;

  void OnFrame() override;
  /// Drawn by the running engine's render system while active and enabled.
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  void Emit();
  template <class F>
  void ForSelfAndChildren(bool withChildren, F f);

  friend class RenderSystem;  // counts each system's burst once into the frame's room

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool paused_ = false;
  bool inFrameRoom_ = false;
};

}  // namespace engine
