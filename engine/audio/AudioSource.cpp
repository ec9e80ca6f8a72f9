/*
 * Plays a clip through a back-end voice that is opened on the first successful Play and kept for
 * reuse until the object is destroyed. The audio system is looked up at that point too, and its
 * absence makes Play do nothing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void AudioSource::Play() {
  if (!clip || !IsActiveAndEnabled()) return;
  if (!system_) {
    system_ = Engine::Current().GetSystem<AudioSystem>();
    if (!system_) return;
  }
  AudioBackend& backend = system_->Backend();
  if (voice_ < 0) voice_ = backend.OpenVoice();
  backend.Play(voice_, *clip, volume);
}

void AudioSource::Stop() {
  if (system_ && voice_ >= 0) system_->Backend().Stop(voice_);
}

bool AudioSource::IsPlaying() const { return system_ && voice_ >= 0 && system_->Backend().IsPlaying(voice_); }

void AudioSource::OnDeactivated() { Stop(); }

void AudioSource::OnDestroyed() {
  // The engine destroys objects before its systems, so the back end is still there.
  if (system_ && voice_ >= 0) system_->Backend().CloseVoice(voice_);
  // Forgetting the id keeps later calls from touching a closed voice, whose number may by then
  // belong to another source.
  voice_ = -1;
}

}  // namespace engine
