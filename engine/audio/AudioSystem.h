// AudioSystem: owns the mixer back end, keeps its clock, and loads clips for Resources.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"

namespace engine {

/// Add one to the engine: `engine.AddSystem(std::make_unique<AudioSystem>(backend))`.
/// Needs a running engine when constructed (it registers the clip loader there).
class AudioSystem final : public EngineSystem {
 public:
  /// Throws std::invalid_argument when `backend` is null.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

  AudioBackend& Backend() const { return *backend_; }

  /// Makes `Resources::Load<AudioClip>("Sounds/Decide")` read assets/Sounds/Decide.wav (once;
  /// Resources keeps it). A missing file loads as null; a broken one throws. The constructor
  /// calls it; call it yourself to load clips without an audio system.
  static void RegisterClipLoader();

  /// The start of the frame: sounds started later in this frame are timed from it.
  void OnBeginFrame() override;
  /// A suspended engine is silent: every voice is held until it resumes.
  void OnSuspend() override { backend_->Pause(); }
  void OnResume() override { backend_->Resume(); }

 private:
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
