// AudioBackend: the mixer interface that audio sources play through.
#pragma once

#include "engine/audio/AudioClip.h"

namespace engine {

/// One voice per audio source: a voice plays one clip at a time. Voice ids are small
/// integers >= 0, valid from OpenVoice until CloseVoice; a closed id may be handed out again.
/// Calls with an id that is not open throw std::out_of_range (a programming error).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Reserves a silent voice and returns its id.
  virtual int OpenVoice() = 0;
  /// Stops the voice and releases its id.
  virtual void CloseVoice(int voice) = 0;
  /// Plays `clip` once from its start on `voice`, cutting whatever the voice played.
  /// `volume` is 0..1 (clamped). The clip's data is kept alive while it plays.
  virtual void Play(int voice, const AudioClip& clip, float volume) = 0;
  /// True from Play until the clip has played to its end (or Stop / CloseVoice).
  virtual bool IsPlaying(int voice) const = 0;
  /// Silences the voice at once; it is free for the next Play.
  virtual void Stop(int voice) = 0;
  /// Called once per frame with the engine's clock in seconds (non-decreasing).
  virtual void Update(double now) = 0;
  /// Holds every voice where it is, the ones started while paused too, until Resume; a held
  /// voice still counts as playing. Pausing twice is pausing once.
  virtual void Pause() = 0;
  /// Lets the held voices go on from where they were.
  virtual void Resume() = 0;
};

}  // namespace engine
