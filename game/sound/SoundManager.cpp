/*
 * Plays named one-shot sounds through a fixed set of audio sources. Creation indexes the clip list
 * by name; each request then passes the mute check, takes an idle source, looks up its clip and
 * starts it there.
 */
#include "game/sound/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void SoundManager::OnCreated() {
  // Emptied first, since names left from an earlier run would be refused as duplicates.
  audioClipDictionary.clear();
  for (const AudioClipContainer& container : audioClipContainerList) {
    if (!audioClipDictionary.emplace(container.Name, container).second) {
      // A setup error: the map refuses the second entry and registration stops there, so this
      // name's later entry and every entry after it cannot be played.
      engine::Log::Error("Failed to register sound '" + container.Name +
                         "': the name is already in the clip list, so it and the entries after it "
                         "cannot be played.");
      return;
    }
  }
}

engine::AudioSource* SoundManager::GetAvailableAudioSource() const {
  for (const auto& ref : audioSourceList) {
    engine::AudioSource* source = ref.Get();
    // Null entries are skipped; list order decides which idle source is used.
    if (source && !source->IsPlaying()) return source;
  }
  return nullptr;
}

void SoundManager::Play(std::string_view seName) { PlayAt(seName, engine::Vec3::Zero()); }

void SoundManager::Play3D(std::string_view seName, engine::Vec3 pos) { PlayAt(seName, pos); }

void SoundManager::SetMute(bool mute) {
  mute_ = mute;
  // Unmuting only reopens requests; the sounds stopped earlier do not resume.
  if (!mute) return;
  for (const auto& ref : audioSourceList)
    if (engine::AudioSource* source = ref.Get()) source->Stop();
}

void SoundManager::PlayAt(std::string_view seName, engine::Vec3 pos) {
  if (mute_) return;
  engine::AudioSource* source = GetAvailableAudioSource();
  if (!source) return;
  auto it = audioClipDictionary.find(seName);
  // Checked before the source is touched, so an unknown name leaves its clip, volume and position
  // unchanged.
  if (it == audioClipDictionary.end()) return;
  source->GetTransform().SetPosition(pos);
  source->clip = it->second.Clip;
  source->volume = it->second.Volume;
  source->Play();
}
