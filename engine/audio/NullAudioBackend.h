// NullAudioBackend: plays nothing but keeps each voice busy for exactly its clip's length.
#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Timing rule, on the clock given to Update (0 before the first Update):
/// Play stamps the voice with t = the clock of the latest Update, and the voice is
/// playing while now < t + clip.Length(), where now is the clock of the latest Update.
/// So call Update with the frame's clock before the frame's Play calls. A clip of length 0
/// never counts as playing; Stop, CloseVoice or a new Play end the previous sound. While paused,
/// the clock given to Update moves no voice nearer its end.
class NullAudioBackend final : public AudioBackend {
 public:
  int OpenVoice() override;
  void CloseVoice(int voice) override;
  void Play(int voice, const AudioClip& clip, float volume) override;
  bool IsPlaying(int voice) const override;
  void Stop(int voice) override;
  void Update(double now) override;
  void Pause() override { paused_ = true; }
  void Resume() override { paused_ = false; }

  bool Paused() const { return paused_; }
  /// The clock of the latest Update, in seconds.
  double Now() const { return now_; }
  /// The clip last given to Play on `voice` (an empty clip before the first Play); for tests.
  const AudioClip& LastClip(int voice) const;
  /// The clamped volume of the last Play on `voice` (0..1); for tests.
  float LastVolume(int voice) const;
  /// Number of Play calls on `voice` since it was opened; for tests.
  int PlayCount(int voice) const;

 private:
  struct Voice {
    bool open = false;
    bool playing = false;
    double endTime = 0;
    AudioClip clip;
    float volume = 0;
    int playCount = 0;
  };

  Voice& At(int voice, const char* operation);
  const Voice& At(int voice, const char* operation) const;

  std::vector<Voice> voices_;
  double now_ = 0;
  bool paused_ = false;
};

}  // namespace engine
