/*
 * Runs SoundManager on a real AudioSystem whose output is a NullAudioBackend, so plays can be
 * counted and volumes read without a sound device. A test builds a manager from a clip list and a
 * number of sources, asks for sounds by name, runs frames where a clip has to end, then looks at
 * the sources and the backend's counters. A request goes to the first free source, so the order of
 * the Play calls decides which source index holds which clip.
 */
#include "game/sound/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "tests/support/EngineFixture.h"

namespace {

/// A silent clip of `seconds` at 1000 Hz (lengths are exact in frames of the test clock).
std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, double seconds) {
  // Adding 0.5 before the cast rounds to the nearest sample instead of cutting down: 0.1 s gives
  // 100.5, so 100 samples.
  return std::make_shared<engine::AudioClip>(engine::AudioClip::FromSamples(
      std::vector<int16_t>(static_cast<std::size_t>(seconds * 1000 + 0.5), 0), 1, 1000, name));
}

class SoundManagerTest : public EngineFixture {
 protected:
  SoundManagerTest() {
    auto backend = std::make_unique<engine::NullAudioBackend>();
    // The raw pointer is taken before the move, because the AudioSystem owns the backend from then
    // on; the fixture only observes it.
    audio = backend.get();
    engine.AddSystem(std::make_unique<engine::AudioSystem>(std::move(backend)));
  }

  /// Builds the manager as scene content would: the lists are filled before its creation hook.
  SoundManager& MakeManager(std::vector<SoundManager::AudioClipContainer> clips, int sources) {
    // The lambda captures the arguments by reference, which holds because the blueprint is
    // instantiated before this method returns.
    auto blueprint = engine::Template::Make<engine::Transform>("SoundManager", [&](engine::GameObject& root) {
      auto& manager = root.AddComponent<SoundManager>();
      manager.audioClipContainerList = clips;
      for (int i = 0; i < sources; ++i) {
        auto& voice = engine::GameObject::Create("Voice" + std::to_string(i), &root.GetTransform());
        // Voices are added in index order, and the tests rely on it: Source(m, 1) and PlayCount(1)
        // are read as the same voice.
        manager.audioSourceList.push_back(&voice.AddComponent<engine::AudioSource>());
      }
    });
    return *blueprint->Instantiate().GetComponent<SoundManager>();
  }

  engine::AudioSource& Source(SoundManager& m, std::size_t i) { return *m.audioSourceList[i]; }

  std::shared_ptr<const engine::AudioClip> shortClip = Clip("short", 0.1);  // over by the 4th frame
  // One second outlasts the four or five frames the tests run, so a source given this clip stays
  // busy.
  std::shared_ptr<const engine::AudioClip> longClip = Clip("long", 1.0);
  engine::NullAudioBackend* audio = nullptr;
};

TEST_F(SoundManagerTest, WithEverySourceBusyAThirdPlayIsDroppedAndTheOthersPlayOn) {
  SoundManager& m = MakeManager({{"A", longClip, 1}, {"B", longClip, 0.5f}, {"C", shortClip, 1}}, 2);
  m.Play("A");
  m.Play("B");
  m.Play("C");
  EXPECT_EQ(Source(m, 0).clip, longClip);
  EXPECT_EQ(Source(m, 1).clip, longClip);
  EXPECT_EQ(audio->PlayCount(0), 1);
  EXPECT_EQ(audio->PlayCount(1), 1);
  EXPECT_FLOAT_EQ(audio->LastVolume(1), 0.5f) << "the container's volume";
  // Had "C" taken over a source, its short clip would have ended by now and that source would be
  // silent.
  Frames(5);
  EXPECT_TRUE(Source(m, 0).IsPlaying());
  EXPECT_TRUE(Source(m, 1).IsPlaying());
}

TEST_F(SoundManagerTest, TheFirstFreeSourceIsChosenSoAFinishedFirstSourceIsUsedAgain) {
  SoundManager& m = MakeManager({{"Short", shortClip, 1}, {"Long", longClip, 1}}, 2);
  m.Play("Short");  // first source
  m.Play("Long");   // the first is busy: second source
  EXPECT_EQ(Source(m, 1).clip, longClip);
  EXPECT_TRUE(Source(m, 1).IsPlaying());
  // Four frames end the short clip but not the long one, leaving the first source free and the
  // second busy.
  Frames(4);
  ASSERT_FALSE(Source(m, 0).IsPlaying());
  ASSERT_TRUE(Source(m, 1).IsPlaying());
  m.Play("Short");
  EXPECT_EQ(audio->PlayCount(0), 2) << "the first source again";
  EXPECT_EQ(audio->PlayCount(1), 1);
  EXPECT_TRUE(Source(m, 0).IsPlaying());
}

TEST_F(SoundManagerTest, EmptyAndUnknownNamesPlayNothingAndLogNothing) {
  SoundManager& m = MakeManager({{"Decide", shortClip, 1}}, 1);
  // "decide" and "Decide " differ from the registered name only by case and a trailing space, so a
  // name has to match exactly.
  for (const char* name : {"", "Unknown", "decide", "Decide "}) {
    m.Play(name);
    m.Play3D(name, {1, 2, 3});
    EXPECT_FALSE(Source(m, 0).IsPlaying()) << '"' << name << '"';
  }
  EXPECT_EQ(Source(m, 0).clip, nullptr);
  // An unknown name must be turned away before Play3D moves a source, or the position would now be
  // (1, 2, 3).
  EXPECT_EQ(Source(m, 0).GetTransform().Position(), engine::Vec3::Zero());
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SoundManagerTest, PlayAfterPlay3DMovesTheSourceBackToTheOrigin) {
  SoundManager& m = MakeManager({{"Knock", shortClip, 1}}, 1);
  m.Play3D("Knock", {3, 4, 5});
  EXPECT_EQ(Source(m, 0).GetTransform().Position(), engine::Vec3(3, 4, 5));
  // The only source has to be free again, otherwise the next Play would be dropped and the
  // position would stay at (3, 4, 5).
  Frames(4);
  ASSERT_FALSE(Source(m, 0).IsPlaying());
  m.Play("Knock");
  EXPECT_EQ(Source(m, 0).GetTransform().Position(), engine::Vec3::Zero());
  EXPECT_TRUE(Source(m, 0).IsPlaying());
}

TEST_F(SoundManagerTest, ARepeatedNameStopsTheRegistrationThereAndIsLogged) {
  auto other = Clip("other", 0.1);
  // Registration runs in list order: "A" and "B" go in, the second "A" ends it, and "C" is never
  // reached.
  SoundManager& m =
      MakeManager({{"A", shortClip, 1}, {"B", shortClip, 1}, {"A", other, 1}, {"C", shortClip, 1}}, 3);
  EXPECT_EQ(
      log.Texts(engine::LogLevel::Error),
      std::vector<std::string>{"Failed to register sound 'A': the name is already in the clip list, so it "
                               "and the entries after it cannot be played."});
  m.Play("C");
  EXPECT_FALSE(Source(m, 0).IsPlaying()) << "entries after the repeated one are not registered";
  m.Play("A");
  EXPECT_EQ(Source(m, 0).clip, shortClip) << "the first entry of the name stays";
  // The first source is still busy with "A", so "B" lands on the second.
  m.Play("B");
  EXPECT_TRUE(Source(m, 1).IsPlaying());
}

TEST_F(SoundManagerTest, SoundOffStopsWhatPlaysAtOnceAndDropsRequestsUntilItIsOnAgain) {
  SoundManager& m = MakeManager({{"Long", longClip, 1}}, 2);
  m.Play("Long");
  m.Play3D("Long", {1, 0, 0});
  ASSERT_TRUE(Source(m, 0).IsPlaying() && Source(m, 1).IsPlaying());
  m.SetMute(true);
  EXPECT_TRUE(m.IsMute());
  EXPECT_FALSE(Source(m, 0).IsPlaying());
  EXPECT_FALSE(Source(m, 1).IsPlaying());
  m.Play("Long");
  m.Play3D("Long", {2, 0, 0});
  // The two plays are those made before muting, one on each source.
  EXPECT_EQ(audio->PlayCount(0) + audio->PlayCount(1), 2) << "nothing more was played";
  m.SetMute(false);
  m.Play("Long");
  EXPECT_TRUE(Source(m, 0).IsPlaying());
  // The count is 2, not more: requests made while muted are dropped, not kept for later.
  EXPECT_EQ(audio->PlayCount(0), 2);
}

TEST_F(SoundManagerTest, TheSingletonFindsTheManagerOfTheLoadedScenes) {
  SoundManager& m = MakeManager({{"Decide", shortClip, 1}}, 1);
  ASSERT_EQ(SoundManager::Instance().Get(), &m);
  SoundManager::Instance()->Play("Decide");
  EXPECT_TRUE(Source(m, 0).IsPlaying());
}

}  // namespace
