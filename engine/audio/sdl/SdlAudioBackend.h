// SdlAudioBackend: voices as SDL2_mixer channels; falls back to SDL's dummy driver with no device.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

/// Opens the audio device on construction and closes it on destruction; only one may exist
/// at a time (the mixer is process-wide). Voice i is mixer channel i. Each clip becomes one
/// Mix_Chunk the first time it plays; the chunk is freed once the clip's data is gone.
/// IsPlaying follows the mixer's real playback, not the clock given to Update.
class SdlAudioBackend final : public AudioBackend {
 public:
  /// Throws std::runtime_error "Failed to open audio device '<driver>': <why>." when even the
  /// dummy driver cannot be opened, or when another SdlAudioBackend is open.
  SdlAudioBackend();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  int OpenVoice() override;
  void CloseVoice(int voice) override;
  void Play(int voice, const AudioClip& clip, float volume) override;
  bool IsPlaying(int voice) const override;
  void Stop(int voice) override;
  void Update(double now) override;
  /// Mix_Pause and Mix_Resume on every channel.
  void Pause() override;
  void Resume() override;

  /// SDL's audio driver in use, e.g. "pulseaudio", "alsa" or "dummy".
  std::string DriverName() const;
  /// True when no real device could be opened and the silent dummy driver plays instead.
  bool UsesFallback() const { return fallback_; }
  /// Why the real device failed when UsesFallback() (empty otherwise); for the log.
  const std::string& FallbackReason() const { return fallbackReason_; }
  /// Mixer chunks currently held, one per clip that played and still exists; for tests.
  std::size_t CachedChunkCount() const { return chunks_.size(); }

 private:
  struct Voice {
    bool open = false;
    AudioClip clip;  ///< Keeps the playing clip's data (and so its chunk) alive.
  };
  struct CachedChunk {
    std::weak_ptr<const AudioClip::Data> data;
    Mix_Chunk* chunk = nullptr;
  };
  enum class Ownership { None, Subsystem, Driver };

  void CheckVoice(int voice, const char* operation) const;
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  void ReleaseChunks(bool all);

  std::vector<Voice> voices_;
  std::unordered_map<const AudioClip::Data*, CachedChunk> chunks_;
  Ownership ownership_ = Ownership::None;
  bool fallback_ = false;
  bool paused_ = false;
  std::string fallbackReason_;
};

}  // namespace engine
