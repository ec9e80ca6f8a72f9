/*
 * Ties the mixer back end to the engine: construction takes ownership of the back end and
 * registers the loader that turns resource paths into clips, and each frame passes the real-time
 * clock on to the back end.
 */
#include "engine/audio/AudioSystem.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Resource paths are relative names inside the asset folder; anything that could climb out of
// it is refused rather than read.
bool StaysInsideAssets(const std::string& path) {
  if (path.empty()) return false;
  const std::filesystem::path p(path);
  if (p.is_absolute() || p.has_root_name()) return false;
  // The test is per path component, so "a..b" is accepted while "sfx/../x" is refused.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) throw std::invalid_argument("Failed to create the audio system: no back end was given.");
  RegisterClipLoader();
}

void AudioSystem::RegisterClipLoader() {
  Resources::RegisterLoader<AudioClip>([](const std::string& path) -> std::shared_ptr<AudioClip> {
    if (!StaysInsideAssets(path)) {
      throw std::runtime_error("Failed to load audio clip '" + path +
                               "': the path must stay inside the asset folder.");
    }
    const std::string file = Resources::AssetPath(path + ".wav");
    std::error_code error;
    // A missing file gives null, whereas one that exists but cannot be decoded throws from Load,
    // so the two cases stay distinguishable.
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    return std::make_shared<AudioClip>(AudioClip::Load(file));
  });
}

void AudioSystem::OnBeginFrame() { backend_->Update(Time::Realtime()); }

}  // namespace engine
