// AudioSource: one voice of the running audio system, placed in the world by its transform.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

/// Plays one clip at a time. Without an AudioSystem in the running engine it plays nothing
/// and never counts as playing. A source on an inactive object or a disabled source does not
/// start, and it falls silent when it is deactivated.
class AudioSource : public Component {
 public:
  /// The clip that Play() starts; may be null (Play then does nothing).
  std::shared_ptr<const AudioClip> clip;
  /// 0..1 (clamped by the back end); read at Play().
  float volume = 1;

  /// Starts `clip` from its beginning, cutting what this source played before.
  void Play();
  /// Silences the source at once.
  void Stop();
  /// True from Play() until the clip's length has passed on the audio clock (or Stop()).
  bool IsPlaying() const;

  void OnDeactivated() override;
  void OnDestroyed() override;

 private:
  AudioSystem* system_ = nullptr;
  int voice_ = -1;  ///< opened on the first Play, closed on destroy
};

}  // namespace engine
