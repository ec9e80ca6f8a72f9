/*
 * Drives AudioSource components through whole engine frames and reads the outcome from a
 * NullAudioBackend, so no sound device is involved. The fixture hands the backend to an
 * AudioSystem, keeps a plain pointer to it for inspection and fixes the rate at 30 frames per
 * second, which lets the tests count time in frames. Play calls come either from the test body
 * between frames or from a component's hook inside one. A derived fixture adds a temporary asset
 * root for loading clips through Resources.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/WavBuilder.h"

namespace engine {
namespace {

// 11025 frames at 44100 Hz: exactly 0.25 s.
std::shared_ptr<const AudioClip> QuarterSecond() {
  return std::make_shared<AudioClip>(
      AudioClip::FromSamples(std::vector<int16_t>(11025, 0), 1, 44100, "quarter"));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    auto backend = std::make_unique<NullAudioBackend>();
    // Taken before the move on the next line, which leaves backend null.
    audio = backend.get();
    engine.AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
    Time::SetTargetFrameRate(30);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }

  AudioSource& MakeSource(const char* name = "Speaker") {
    auto& source = GameObject::Create(name).AddComponent<AudioSource>();
    // Every source gets a clip object of its own, with volume left at its default.
    source.clip = QuarterSecond();
    return source;
  }

  Engine engine;
  // Not owned: the backend belongs to the AudioSystem held by engine, so the pointer is good only
  // while that system lives.
  NullAudioBackend* audio = nullptr;
};

/// Plays its source in the per-frame hook of the given frame, as the game's sounds start.
class PlayOnFrame : public Component {
 public:
  explicit PlayOnFrame(std::uint64_t frame) : frame_(frame) {}
  void OnFrame() override {
    // Equality makes it play once, in that frame alone. The AudioSource must sit on the same
    // object, since the result is used without a null check.
    if (Time::FrameCount() == frame_) GetComponent<AudioSource>()->Play();
  }

 private:
  std::uint64_t frame_;
};

TEST_F(AudioSourceTest, BusyUntilTheClipLengthHasPassedFromTheFrameItStartedIn) {
  AudioSource& source = MakeSource();
  // The third frame is at 0.1 s, so the clip ends at 0.35 s, between frame 10 (0.333 s) and frame
  // 11 (0.367 s).
  source.GetGameObject().AddComponent<PlayOnFrame>(3);
  Frames(2);
  EXPECT_FALSE(source.IsPlaying());
  Frames(1);
  EXPECT_TRUE(source.IsPlaying());
  // Started in the frame at 3/30 s and 0.25 s long: the frame at 10/30 s still plays it (timed
  // from the frame before, it would have ended), the one at 11/30 s does not.
  Frames(7);
  EXPECT_TRUE(source.IsPlaying());
  Frames(1);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayAgainStartsFromTheBeginningWithTheCurrentClipAndVolume) {
  AudioSource& source = MakeSource();
  source.volume = 0.5f;
  source.Play();
  // Five frames reach 0.167 s, so the first play is still running when it is replaced.
  Frames(5);
  auto second =
      std::make_shared<AudioClip>(AudioClip::FromSamples(std::vector<int16_t>(11025, 0), 1, 44100, "second"));
  source.clip = second;
  source.volume = 0.25f;
  source.Play();
  // Both plays land on voice 0: a source keeps its voice instead of opening another.
  EXPECT_EQ(audio->PlayCount(0), 2);
  EXPECT_EQ(audio->LastClip(0).Path(), "second");
  EXPECT_FLOAT_EQ(audio->LastVolume(0), 0.25f);
  // The second play ends at 0.167 + 0.25 = 0.417 s. Frame 12 at 0.4 s is still inside it and frame
  // 13 at 0.433 s is past it; the first play would have ended at 0.25 s.
  Frames(7);
  EXPECT_TRUE(source.IsPlaying()) << "the second play counts its length from its own start";
  Frames(1);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, TimeScaleZeroDoesNotHoldASoundBack) {
  AudioSource& source = MakeSource();
  source.Play();
  Time::SetTimeScale(0);
  // Eight frames are 0.267 s, just over the clip's 0.25 s; seven would be 0.233 s.
  Frames(8);
  EXPECT_FALSE(source.IsPlaying()) << "audio runs on the real-time clock";
}

TEST_F(AudioSourceTest, DestroyClosesTheVoiceAndDeactivationSilencesIt) {
  AudioSource& first = MakeSource("First");
  first.Play();
  first.GetGameObject().SetActive(false);
  EXPECT_FALSE(first.IsPlaying());
  first.GetGameObject().SetActive(true);
  // Played again explicitly, so that Destroy meets a busy voice.
  first.Play();
  EXPECT_TRUE(audio->IsPlaying(0));
  Destroy(first.GetGameObject());
  // A frame runs before the check, so the voice need not close inside the Destroy call itself. The
  // reference first must not be used from here on.
  Frames(1);
  EXPECT_THROW(audio->IsPlaying(0), std::out_of_range) << "voice 0 is closed";
}

TEST_F(AudioSourceTest, InactiveSourceAndMissingClipPlayNothing) {
  AudioSource& source = MakeSource();
  source.GetGameObject().SetActive(false);
  source.Play();
  // Reactivating comes after the refused Play, and the clip is then removed, so the two reasons
  // for silence are met one at a time.
  source.GetGameObject().SetActive(true);
  source.clip = nullptr;
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  // The backend throws for an id that is not open, which shows that a source opens its voice no
  // earlier than a Play that can sound.
  EXPECT_THROW(audio->PlayCount(0), std::out_of_range) << "no voice was even opened";
}

// A plain TEST without the fixture, so the engine has no AudioSystem added; Play must then be
// harmless instead of failing.
TEST(AudioSourceWithoutSystemTest, PlaysNothingAndNeverCountsAsPlaying) {
  Engine engine;
  auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
  source.clip = QuarterSecond();
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
}

class AudioClipResourceTest : public AudioSourceTest {
 protected:
  AudioClipResourceTest() {
    std::filesystem::create_directories(dir.PathOf("Sounds"));
    // Set after the base fixture has built the engine. The empty name gives the temporary
    // directory itself as root.
    Resources::SetAssetRoot(dir.PathOf(""));
  }
  test::TempDir dir;
};

TEST_F(AudioClipResourceTest, LoadsTheWavOnceByResourcePath) {
  dir.Write("Sounds/Beep.wav", test::PcmWav(std::vector<int16_t>(4410, 7), 1, 44100));
  std::shared_ptr<AudioClip> first = Resources::Load<AudioClip>("Sounds/Beep");
  ASSERT_TRUE(first);
  EXPECT_DOUBLE_EQ(first->Length(), 0.1);
  std::filesystem::remove(dir.PathOf("Sounds/Beep.wav"));
  // Compares pointers, not contents: the very same clip must come back though its file is gone.
  // first still holds it meanwhile, so nothing is said about a clip that nobody else keeps.
  EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Beep"), first) << "the second load reads no file";
}

TEST_F(AudioClipResourceTest, MissingFileIsNoneBrokenFileAndEscapingPathsThrow) {
  // An absent file is an ordinary answer, a null pointer; a file that exists but cannot be parsed
  // throws.
  EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Nothing"), nullptr);
  dir.Write("Sounds/Broken.wav", {'n', 'o', 'p', 'e'});
  EXPECT_THROW(Resources::Load<AudioClip>("Sounds/Broken"), std::runtime_error);
  // A climb out of the root, an absolute path, a climb hidden behind a valid folder (one level
  // down, two up) and an empty path.
  for (const char* path : {"../Sounds/Beep", "/etc/passwd", "Sounds/../../x", ""}) {
    EXPECT_THROW(Resources::Load<AudioClip>(path), std::runtime_error) << path;
  }
}

}  // namespace
}  // namespace engine
