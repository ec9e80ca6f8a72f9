// Runs the mixer on SDL's dummy driver: real playback timing, no sound card needed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/audio/sdl/SdlAudioBackend.h"
#include "tests/engine/audio/WavBuilder.h"

namespace engine {
namespace {

AudioClip Tone(double seconds, int channels) {
  const int frames = static_cast<int>(seconds * 44100);
  std::vector<int16_t> samples(static_cast<std::size_t>(frames * channels));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 64) * 100);
  return AudioClip::FromSamples(std::move(samples), channels, 44100, "tone.wav");
}

// Waits on the wall clock; generous, since the dummy driver only roughly follows real time.
bool BecomesSilent(const SdlAudioBackend& audio, int voice, double timeoutSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (!audio.IsPlaying(voice)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

class SdlAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlAudioBackendTest, PlaysOnTheDummyDriverUntilTheClipEnds) {
  SdlAudioBackend audio;
  EXPECT_EQ(audio.DriverName(), "dummy");
  const int voice = audio.OpenVoice();
  EXPECT_FALSE(audio.IsPlaying(voice));

  const auto start = std::chrono::steady_clock::now();
  audio.Play(voice, Tone(0.15, 1), 0.5f);
  EXPECT_TRUE(audio.IsPlaying(voice));
  ASSERT_TRUE(BecomesSilent(audio, voice, 5.0));
  // Not a speed goal: a voice that ends at once would mean the clip never played.
  EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.05);
}

TEST_F(SdlAudioBackendTest, PausedVoicesHoldUntilResumedThenPlayOnToTheirEnd) {
  SdlAudioBackend audio;
  const int a = audio.OpenVoice();
  audio.Play(a, Tone(0.1, 1), 1.0f);
  audio.Pause();
  const int b = audio.OpenVoice();  // a channel opened and played while paused waits too
  audio.Play(b, Tone(0.1, 2), 1.0f);
  // Several times the clips' length: a voice the pause did not hold would have ended.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  audio.Update(0);
  EXPECT_TRUE(audio.IsPlaying(a));
  EXPECT_TRUE(audio.IsPlaying(b));
  audio.Resume();
  EXPECT_TRUE(BecomesSilent(audio, a, 5.0));
  EXPECT_TRUE(BecomesSilent(audio, b, 5.0));
}

TEST_F(SdlAudioBackendTest, StopSilencesOneVoiceAndLeavesTheOther) {
  SdlAudioBackend audio;
  const int a = audio.OpenVoice();
  const int b = audio.OpenVoice();
  const AudioClip stereo = Tone(2.0, 2);
  audio.Play(a, stereo, 1.0f);
  audio.Play(b, stereo, 1.0f);
  audio.Stop(a);
  EXPECT_FALSE(audio.IsPlaying(a));
  EXPECT_TRUE(audio.IsPlaying(b));
  audio.CloseVoice(b);
  EXPECT_EQ(audio.OpenVoice(), b);
  EXPECT_FALSE(audio.IsPlaying(b));
}

TEST_F(SdlAudioBackendTest, OneChunkPerClipFreedWhenTheClipIsGone) {
  SdlAudioBackend audio;
  const int voice = audio.OpenVoice();
  {
    const AudioClip clip = Tone(1.0, 1);
    const AudioClip copy = clip;
    audio.Play(voice, clip, 1.0f);
    audio.Play(voice, copy, 1.0f);
    EXPECT_EQ(audio.CachedChunkCount(), 1u);
    audio.Play(voice, Tone(1.0, 1), 1.0f);
    audio.Update(0.0);
    // The second tone is gone from the caller but still plays, so its chunk stays.
    EXPECT_EQ(audio.CachedChunkCount(), 2u);
    audio.Play(voice, clip, 1.0f);
    audio.Update(0.0);
    EXPECT_EQ(audio.CachedChunkCount(), 1u);
  }
  audio.Stop(voice);
  audio.Update(0.0);
  EXPECT_EQ(audio.CachedChunkCount(), 0u);
}

TEST_F(SdlAudioBackendTest, PlaysAClipLoadedFromAFile) {
  test::TempDir dir;
  const std::string path = dir.Write("file.wav", test::PcmWav(std::vector<int16_t>(8820, 100), 1, 22050));
  SdlAudioBackend audio;
  const int voice = audio.OpenVoice();
  audio.Play(voice, AudioClip::Load(path), 1.0f);
  EXPECT_TRUE(audio.IsPlaying(voice));
  audio.Play(voice, AudioClip(), 1.0f);  // an empty clip silences the voice
  EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(SdlAudioBackendTest, OnlyOneOpenAtATimeAndUnknownVoicesThrow) {
  SdlAudioBackend audio;
  EXPECT_THROW(SdlAudioBackend(), std::runtime_error);
  EXPECT_THROW(audio.IsPlaying(0), std::out_of_range);
  EXPECT_THROW(audio.Play(3, AudioClip(), 1.0f), std::out_of_range);
}

TEST_F(SdlAudioBackendTest, ReopensAfterTheFirstIsDestroyed) {
  { SdlAudioBackend first; }
  SdlAudioBackend second;
  const int voice = second.OpenVoice();
  second.Play(voice, Tone(0.5, 1), 1.0f);
  EXPECT_TRUE(second.IsPlaying(voice));
}

// On a machine without a sound card (CI) ALSA fails to open and would print its own lines.
TEST_F(SdlAudioBackendTest, AlsaSaysNothingOfItsOwnOnStderr) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  std::FILE* capture = std::tmpfile();
  ASSERT_NE(capture, nullptr);
  std::fflush(stderr);
  const int saved = dup(fileno(stderr));
  dup2(fileno(capture), fileno(stderr));
  {
    SdlAudioBackend audio;
    (void)audio;
  }
  std::fflush(stderr);
  dup2(saved, fileno(stderr));
  close(saved);
  std::rewind(capture);
  std::string text;
  for (int c; (c = std::fgetc(capture)) != EOF;) text += static_cast<char>(c);
  std::fclose(capture);
  EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
}

// Last: it leaves SDL's driver hint forced to "dummy" for the rest of the process.
TEST_F(SdlAudioBackendTest, FallsBackToDummyWhenTheDriverCannotStart) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudioBackend audio;
  EXPECT_TRUE(audio.UsesFallback());
  EXPECT_FALSE(audio.FallbackReason().empty());
  EXPECT_EQ(audio.DriverName(), "dummy");
  const int voice = audio.OpenVoice();
  audio.Play(voice, Tone(0.5, 1), 1.0f);
  EXPECT_TRUE(audio.IsPlaying(voice));
}

}  // namespace
}  // namespace engine
