// RenderSystem: each frame, turns the main camera, the mesh renderers, the particle systems and
// the canvases into a RenderFrame for the back end (step 8 of the frame).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Sprite.h"

namespace engine {

class MeshRenderer;
class ParticleSystem;

/// Mesh renderers and particle systems list themselves here while they are active and enabled
/// (as colliders do with the physics system), so drawing walks only what draws; they are drawn
/// in the order they became active. Add the system before making them.
class RenderSystem : public EngineSystem {
 public:
  /// Turns a sprite into a back-end texture (loaded once per sprite).
  using TextureResolver = std::function<TextureId(const Sprite&)>;
  /// Appends the canvases in drawing order; the UI module provides it.
  using CanvasCollector = std::function<void(std::vector<UiCanvas>&, const TextureResolver&)>;

  explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
  ~RenderSystem() override;

  void SetCanvasCollector(CanvasCollector collector) { canvasCollector_ = std::move(collector); }
  void SetBackground(Rgba top, Rgba bottom);
  /// Every PNG in assets/`folder` is loaded in the first frame drawn and, with them, every kind
  /// of draw is warmed over the first frames (the back end's WarmSteps, one a frame), before a
  /// scene needs them: a picture or draw met first in play would stall that frame.
  void WarmUp(std::string folder);
  /// Warming steps still to come.
  int WarmStepsLeft() const;

  RenderBackend& Backend() { return *backend_; }
  /// The frame built last (for tests and screenshots).
  const RenderFrame& LastFrame() const { return frame_; }
  TextureId Texture(const Sprite& sprite);

  /// Builds the frame without drawing it.
  void Build();
  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  void Add(ParticleSystem& particles);
  void Remove(ParticleSystem& particles);
  void OnDraw() override;

 private:
  std::unique_ptr<RenderBackend> backend_;
  RenderFrame frame_;
  CanvasCollector canvasCollector_;
  TextureResolver resolver_;
  std::unordered_map<std::string, TextureId> textures_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<ParticleSystem*> particleSystems_;
  std::size_t particleSystemsMet_ = 0;  ///< particle systems ever added
  std::size_t particleRoom_ = 0;        ///< the bursts of every particle system met so far
  std::string warmFolder_;
  bool warming_ = false;
  int warmed_ = 0;  ///< warming steps done
  Rgba backgroundTop_{0.42f, 0.62f, 0.80f, 1};
  Rgba backgroundBottom_{0.86f, 0.90f, 0.93f, 1};
};

}  // namespace engine
