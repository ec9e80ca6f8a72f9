#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
  resolver_ = [this](const Sprite& s) { return Texture(s); };
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetBackground(Rgba top, Rgba bottom) {
  backgroundTop_ = top;
  backgroundBottom_ = bottom;
}

TextureId RenderSystem::Texture(const Sprite& sprite) {
  if (sprite.path.empty()) return 0;
  // The key is the path alone, so sprites that differ only in uv share one texture.
  auto it = textures_.find(sprite.path);
  if (it != textures_.end()) return it->second;
  TextureId id = backend_->LoadTexture(Resources::AssetPath(sprite.path + ".png"));
  // Kept also when it failed: the picture is reported here once, not at every frame.
  if (id == 0) Log::Error("RenderSystem: " + backend_->LastError());
  textures_.emplace(sprite.path, id);
  return id;
}

void RenderSystem::Build() {
  frame_.Clear();
  frame_.width = Screen::Width();
  frame_.height = Screen::Height();
  frame_.backgroundTop = backgroundTop_;
  frame_.backgroundBottom = backgroundBottom_;
  // Clear leaves the camera untouched, so without a main camera the frame keeps the last one used.
  if (Camera* cam = Camera::Main()) {
    const Transform& t = cam->GetTransform();
    CameraProjection p = CameraProjection::Perspective(
        t.Position(), t.Rotation(), cam->fieldOfView, cam->nearClipPlane, cam->farClipPlane,
        {static_cast<float>(frame_.width), static_cast<float>(frame_.height)});
    frame_.camera = {p.view, p.projection, t.Position()};
  }
  for (const MeshRenderer* mr : renderers_) {
    if (!mr->material) continue;
    frame_.Instances(mr->mesh).push_back(
        {mr->GetTransform().LocalToWorld(), mr->material->color, mr->material->pattern});
  }
  for (const ParticleSystem* ps : particleSystems_)
    for (const auto& p : ps->Particles())
      frame_.particles.push_back({p.position, ps->SizeAt(p), ps->ColorAt(p)});
  // The list still holds the previous frame's canvases here, so the collector must resize it, not
  // just append.
  if (canvasCollector_) canvasCollector_(frame_.canvases, resolver_);
}

void RenderSystem::Add(MeshRenderer& renderer) { renderers_.push_back(&renderer); }
void RenderSystem::Remove(MeshRenderer& renderer) { std::erase(renderers_, &renderer); }
void RenderSystem::Add(ParticleSystem& particles) {
  // A system holds at most one burst. The list and the frame keep room for every system met and
  // a burst of each, counted when one is first seen (an effect's making, which allocates
  // anyway): however many of them play together later, listing and collecting them allocates
  // nothing.
  if (!particles.inFrameRoom_) {
    particles.inFrameRoom_ = true;
    ++particleSystemsMet_;
    particleRoom_ += static_cast<std::size_t>(std::max(particles.settings.burstCount, 0));
    particleSystems_.reserve(particleSystemsMet_);
    frame_.particles.reserve(particleRoom_);
  }
  particleSystems_.push_back(&particles);
}
void RenderSystem::Remove(ParticleSystem& particles) { std::erase(particleSystems_, &particles); }

void RenderSystem::WarmUp(std::string folder) {
  warmFolder_ = std::move(folder);
  warming_ = true;
}

int RenderSystem::WarmStepsLeft() const {
  return warming_ ? std::max(0, backend_->WarmSteps() - warmed_) : 0;
}

void RenderSystem::OnDraw() {
  const bool warm = WarmStepsLeft() > 0 && Screen::Width() > 0 && Screen::Height() > 0;
  if (warm && warmed_ == 0) {
    // In name order, so that every run loads them alike.
    std::vector<std::filesystem::path> pictures;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Resources::AssetPath(warmFolder_), ec))
      if (entry.path().extension() == ".png") pictures.push_back(entry.path());
    std::sort(pictures.begin(), pictures.end());
    for (const std::filesystem::path& p : pictures) Texture(Sprite{warmFolder_ + "/" + p.stem().string()});
  }
  Build();
  // Before the frame itself, which then overwrites what warming drew.
  if (warm) backend_->Warm(warmed_++, frame_.width, frame_.height);
  backend_->Draw(frame_);
}

}  // namespace engine
