/*
 * Simulates playback with arithmetic alone: Play turns a clip's length into an end time on the
 * clock last given to Update, and IsPlaying compares the two. Voices are vector slots addressed by
 * index, and calls that take one go through At, which throws for a closed or out-of-range index.
 */
#include "engine/audio/NullAudioBackend.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {

float ClampVolume(float volume) {
  // Written so NaN also ends up silent.
  if (!(volume > 0.0f)) return 0.0f;
  return volume < 1.0f ? volume : 1.0f;
}

}  // namespace

NullAudioBackend::Voice& NullAudioBackend::At(int voice, const char* operation) {
  return const_cast<Voice&>(static_cast<const NullAudioBackend*>(this)->At(voice, operation));
}

const NullAudioBackend::Voice& NullAudioBackend::At(int voice, const char* operation) const {
  if (voice < 0 || static_cast<std::size_t>(voice) >= voices_.size() || !voices_[voice].open) {
    throw std::out_of_range(std::string("Failed to ") + operation + " audio voice " + std::to_string(voice) +
                            ": no such voice is open.");
  }
  return voices_[voice];
}

int NullAudioBackend::OpenVoice() {
  // The lowest closed slot is reused before the vector grows, so open voices keep their indices:
  // with 0 and 2 open, the next is 1.
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (!voices_[i].open) {
      voices_[i] = Voice{};
      voices_[i].open = true;
      return static_cast<int>(i);
    }
  }
  voices_.emplace_back().open = true;
  return static_cast<int>(voices_.size() - 1);
}

void NullAudioBackend::CloseVoice(int voice) {
  At(voice, "close");
  // Drop the clip too, so a closed voice keeps no clip data alive.
  voices_[voice] = Voice{};
}

void NullAudioBackend::Play(int voice, const AudioClip& clip, float volume) {
  Voice& v = At(voice, "play on");
  v.clip = clip;
  v.volume = ClampVolume(volume);
  v.endTime = now_ + clip.Length();
  v.playing = now_ < v.endTime;
  ++v.playCount;
}

bool NullAudioBackend::IsPlaying(int voice) const {
  const Voice& v = At(voice, "query");
  return v.playing && now_ < v.endTime;
}

void NullAudioBackend::Stop(int voice) { At(voice, "stop").playing = false; }

// Paused at 10 with a voice ending at 10.4, Update(13) moves the end to 13.4, so 0.4 s still
// remain. A voice already past its end stays past it, because end and clock shift equally.
void NullAudioBackend::Update(double now) {
  // Held voices end that much later: the time went by while they stood still.
  if (paused_)
    for (Voice& v : voices_) v.endTime += now - now_;
  now_ = now;
}

const AudioClip& NullAudioBackend::LastClip(int voice) const { return At(voice, "query").clip; }

float NullAudioBackend::LastVolume(int voice) const { return At(voice, "query").volume; }

int NullAudioBackend::PlayCount(int voice) const { return At(voice, "query").playCount; }

}  // namespace engine
