#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

constexpr int DEVICE_RATE = 44100;
constexpr int DEVICE_CHANNELS = 2;
// Small buffer: button clicks must answer the tap without a noticeable lag.
constexpr int DEVICE_BUFFER_FRAMES = 512;

bool instanceOpen = false;

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA's own error lines ("cannot find card '0'" and the like) go to stderr when there is no
// sound card; the back end says so in one warning line of its own. SDL loads libasound by name at
// run time, so its error handler is reached the same way: same library, same handler.
void QuietNoSoundCardLines() {
  static const bool done = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return false;  // no ALSA on this system: nothing to quiet
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (!set) return false;
    set(&IgnoreAlsaError);
    return true;  // the library stays loaded for the process: its handler must not go away
  }();
  (void)done;
}

// The mixer marks a paused channel with SDL's tick count, and a count of 0 (the first millisecond
// after SDL started) marks nothing: wait that millisecond out.
void HoldTicksPastZero() {
  while (SDL_GetTicks() == 0) SDL_Delay(1);
}

bool OpenMixer() {
  return Mix_OpenAudio(DEVICE_RATE, MIX_DEFAULT_FORMAT, DEVICE_CHANNELS, DEVICE_BUFFER_FRAMES) == 0;
}

int MixVolume(float volume) {
  if (!(volume > 0.0f)) return 0;  // NaN too
  if (volume >= 1.0f) return MIX_MAX_VOLUME;
  return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

// The mixer converts a WAV to the device format while loading, so the clip's samples are
// wrapped in a minimal header rather than converted by hand.
std::vector<uint8_t> WavBytes(const AudioClip& clip) {
  const uint32_t dataBytes = static_cast<uint32_t>(clip.Samples().size() * 2);
  const uint32_t channels = static_cast<uint32_t>(clip.Channels());
  const uint32_t rate = static_cast<uint32_t>(clip.SampleRate());
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  PutU32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutU32(out, 16);
  PutU16(out, 1);
  PutU16(out, channels);
  PutU32(out, rate);
  PutU32(out, rate * channels * 2);
  PutU16(out, channels * 2);
  PutU16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutU32(out, dataBytes);
  for (int16_t s : clip.Samples()) PutU16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace

SdlAudioBackend::SdlAudioBackend() {
  if (instanceOpen) {
    throw std::runtime_error("Failed to open audio device 'mixer': another SdlAudioBackend is already open.");
  }
  QuietNoSoundCardLines();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    ownership_ = Ownership::Subsystem;
    if (!OpenMixer()) {
      // No usable device (e.g. ALSA without a sound card): swap the driver under the
      // subsystem, which stays counted as ours.
      fallbackReason_ = Mix_GetError();
      SDL_AudioQuit();
      if (SDL_AudioInit("dummy") != 0 || !OpenMixer()) {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("Failed to open audio device 'dummy': " + why + ".");
      }
      fallback_ = true;
    }
  } else {
    // No driver would even start (a wrong SDL_AUDIODRIVER, say): force the dummy driver
    // through the hint so the subsystem is counted and the mixer does not restart it.
    fallbackReason_ = SDL_GetError();
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      throw std::runtime_error("Failed to open audio device 'dummy': " + std::string(SDL_GetError()) + ".");
    }
    ownership_ = Ownership::Subsystem;
    if (!OpenMixer()) {
      const std::string why = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      throw std::runtime_error("Failed to open audio device 'dummy': " + why + ".");
    }
    fallback_ = true;
  }
  // Channels exist only for open voices.
  Mix_AllocateChannels(0);
  instanceOpen = true;
}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltChannel(-1);
  voices_.clear();
  ReleaseChunks(true);
  Mix_CloseAudio();
  if (ownership_ == Ownership::Subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  instanceOpen = false;
}

void SdlAudioBackend::CheckVoice(int voice, const char* operation) const {
  if (voice < 0 || static_cast<std::size_t>(voice) >= voices_.size() || !voices_[voice].open) {
    throw std::out_of_range(std::string("Failed to ") + operation + " audio voice " + std::to_string(voice) +
                            ": no such voice is open.");
  }
}

int SdlAudioBackend::OpenVoice() {
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (!voices_[i].open) {
      voices_[i].open = true;
      return static_cast<int>(i);
    }
  }
  voices_.emplace_back().open = true;
  Mix_AllocateChannels(static_cast<int>(voices_.size()));
  return static_cast<int>(voices_.size() - 1);
}

void SdlAudioBackend::CloseVoice(int voice) {
  CheckVoice(voice, "close");
  Mix_HaltChannel(voice);
  voices_[voice] = Voice{};
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
  const AudioClip::Data* key = clip.SharedData().get();
  auto found = chunks_.find(key);
  if (found != chunks_.end()) {
    if (!found->second.data.expired()) return found->second.chunk;
    // A new clip at the address of a freed one: the old chunk is stale.
    Mix_FreeChunk(found->second.chunk);
    chunks_.erase(found);
  }
  const std::vector<uint8_t> wav = WavBytes(clip);
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (chunk == nullptr) {
    throw std::runtime_error("Failed to load audio clip '" + clip.Path() + "': the mixer refused it (" +
                             Mix_GetError() + ").");
  }
  chunks_.emplace(key, CachedChunk{clip.SharedData(), chunk});
  return chunk;
}

void SdlAudioBackend::Play(int voice, const AudioClip& clip, float volume) {
  CheckVoice(voice, "play on");
  Mix_HaltChannel(voice);
  voices_[voice].clip = clip;
  if (clip.IsEmpty()) return;
  Mix_Chunk* chunk = ChunkFor(clip);
  Mix_Volume(voice, MixVolume(volume));
  if (Mix_PlayChannel(voice, chunk, 0) < 0) {
    throw std::runtime_error("Failed to play audio clip '" + clip.Path() + "': " + Mix_GetError() + ".");
  }
  // Playing a channel un-pauses it; a sound started while paused waits with the others.
  if (paused_) {
    HoldTicksPastZero();
    Mix_Pause(voice);
  }
}

bool SdlAudioBackend::IsPlaying(int voice) const {
  CheckVoice(voice, "query");
  return Mix_Playing(voice) != 0;
}

void SdlAudioBackend::Stop(int voice) {
  CheckVoice(voice, "stop");
  Mix_HaltChannel(voice);
}

void SdlAudioBackend::Update(double /*now*/) {
  // A finished voice lets go of its clip, so a clip nobody holds frees its chunk.
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].open && !voices_[i].clip.IsEmpty() && Mix_Playing(static_cast<int>(i)) == 0) {
      voices_[i].clip = AudioClip();
    }
  }
  ReleaseChunks(false);
}

void SdlAudioBackend::Pause() {
  paused_ = true;
  HoldTicksPastZero();
  Mix_Pause(-1);
}

void SdlAudioBackend::Resume() {
  paused_ = false;
  Mix_Resume(-1);
}

void SdlAudioBackend::ReleaseChunks(bool all) {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (all || it->second.data.expired()) {
      Mix_FreeChunk(it->second.chunk);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

std::string SdlAudioBackend::DriverName() const {
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "";
}

}  // namespace engine
