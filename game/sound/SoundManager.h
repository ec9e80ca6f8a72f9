// SoundManager: short one-shot sound effects by name over a fixed set of audio sources.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "game/scene/SceneSingleton.h"

class SoundManager : public SceneSingleton<SoundManager> {
 public:
  struct AudioClipContainer {
    std::string Name;                               ///< what callers ask for
    std::shared_ptr<const engine::AudioClip> Clip;  ///< the sound to play
    float Volume = 1;                               ///< 0..1
  };

  /// Set in the scene content before creation; read once, on creation.
  std::vector<AudioClipContainer> audioClipContainerList;
  /// The voices, set in the scene content; never grows or shrinks at run time.
  std::vector<engine::Ref<engine::AudioSource>> audioSourceList;

  /// Plays the named sound at the world origin; an unknown name, or every source busy, drops
  /// the request silently.
  void Play(std::string_view seName);
  /// Plays the named sound at `pos` (world units), under the same rules as Play.
  void Play3D(std::string_view seName, engine::Vec3 pos);
  /// Sound off (the player's setting): the sounds playing stop at once and requests are dropped
  /// until it is on again.
  void SetMute(bool mute);
  bool IsMute() const { return mute_; }

 protected:
  void OnCreated() override;

 private:
  /// The first source that is not playing, or null; sounds already playing are never cut.
  engine::AudioSource* GetAvailableAudioSource() const;
  void PlayAt(std::string_view seName, engine::Vec3 pos);

  // Ordered map with a transparent comparison: looking up a name allocates nothing.
  std::map<std::string, AudioClipContainer, std::less<>> audioClipDictionary;
  bool mute_ = false;
};
