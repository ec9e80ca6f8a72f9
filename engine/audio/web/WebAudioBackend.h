// WebAudioBackend: voices as Web Audio gain nodes of the page's AudioContext.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Opens the page's AudioContext on construction and closes it on destruction; only one may
/// exist at a time. Each clip becomes one AudioBuffer the first time it plays; the buffer is
/// freed once the clip's data is gone. Browsers keep a context silent until the player first
/// touches, clicks or presses a key; it is resumed then. IsPlaying follows the page's real
/// clock for the clip's length, whether or not the browser lets it be heard yet, as the
/// desktop mixer's silent fallback does. Pause suspends the context (a gesture does not resume
/// it then) and holds that clock for the voices; Resume resumes it.
class WebAudioBackend final : public AudioBackend {
 public:
  /// Throws std::runtime_error "Failed to open audio device 'webaudio': <why>." when the
  /// browser has no Web Audio, or when another WebAudioBackend is open.
  WebAudioBackend();
  ~WebAudioBackend() override;
  WebAudioBackend(const WebAudioBackend&) = delete;
  WebAudioBackend& operator=(const WebAudioBackend&) = delete;

  int OpenVoice() override;
  void CloseVoice(int voice) override;
  void Play(int voice, const AudioClip& clip, float volume) override;
  bool IsPlaying(int voice) const override;
  void Stop(int voice) override;
  void Update(double now) override;
  void Pause() override;
  void Resume() override;

 private:
  struct Voice {
    bool open = false;
    double endTime = 0;  ///< page clock, seconds
    AudioClip clip;      ///< keeps the playing clip's data (and so its buffer) alive
  };
  struct CachedBuffer {
    std::weak_ptr<const AudioClip::Data> data;
    int buffer = 0;  ///< id of the AudioBuffer on the page
  };

  void CheckVoice(int voice, const char* operation) const;
  int BufferFor(const AudioClip& clip);
  void ReleaseBuffers(bool all);
  /// The page clock the voices are timed on: held at the moment of a pause.
  double VoiceClock() const;

  std::vector<Voice> voices_;
  std::unordered_map<const AudioClip::Data*, CachedBuffer> buffers_;
  int nextBuffer_ = 1;
  bool paused_ = false;
  double pausedAt_ = 0;  ///< page clock at Pause
};

}  // namespace engine
