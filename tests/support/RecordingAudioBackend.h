// Audio back ends that record the name of every clip played: RecordingAudioBackend with the null
// back end's timing, NeverBusyAudioBackend with voices that are free again at once.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

/// Appends each played clip's path (the name a test gave it, or "Sounds/Decide"-style paths of
/// loaded clips) to `played`, in order.
class RecordingAudioBackend final : public engine::AudioBackend {
 public:
  explicit RecordingAudioBackend(std::vector<std::string>& played) : played_(played) {}
  int OpenVoice() override { return inner_.OpenVoice(); }
  void CloseVoice(int voice) override { inner_.CloseVoice(voice); }
  void Play(int voice, const engine::AudioClip& clip, float volume) override {
    played_.push_back(clip.Path());
    inner_.Play(voice, clip, volume);
  }
  bool IsPlaying(int voice) const override { return inner_.IsPlaying(voice); }
  void Stop(int voice) override { inner_.Stop(voice); }
  void Update(double now) override { inner_.Update(now); }
  void Pause() override { inner_.Pause(); }
  void Resume() override { inner_.Resume(); }

 private:
  std::vector<std::string>& played_;
  engine::NullAudioBackend inner_;
};

/// Records the name (path) of every clip played; voices are never busy, so that a test may play
/// one sound many times at one instant.
class NeverBusyAudioBackend final : public engine::AudioBackend {
 public:
  explicit NeverBusyAudioBackend(std::vector<std::string>& played) : played_(played) {}
  int OpenVoice() override { return next_++; }
  void CloseVoice(int) override {}
  void Play(int, const engine::AudioClip& clip, float) override { played_.push_back(clip.Path()); }
  bool IsPlaying(int) const override { return false; }
  void Stop(int) override {}
  void Update(double) override {}
  void Pause() override {}
  void Resume() override {}

 private:
  std::vector<std::string>& played_;
  int next_ = 0;
};
