// The Web Audio back end in the browser: voices, timing on the page's clock, buffers freed with
// their clips, and volumes as the gain nodes get them.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/audio/web/WebAudioBackend.h"

namespace engine {
namespace {

// `frames` counts per channel: 0.1 seconds is 4410 frames, and 2 seconds in stereo is 88200 frames
// or 176400 samples. The values climb from 0 to 6300 in steps of 100 and start over every 64
// samples, well within 16 bits.
AudioClip Tone(double seconds, int channels) {
  const int frames = static_cast<int>(seconds * 44100);
  std::vector<int16_t> samples(static_cast<std::size_t>(frames * channels));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 64) * 100);
  return AudioClip::FromSamples(std::move(samples), channels, 44100, "tone.wav");
}

// Spins on the clock without going back to the browser's event loop, so a test sees time pass but
// gets no page callbacks from the wait.
void Wait(double seconds) {
  const double until = emscripten_get_now() + seconds * 1000;
  while (emscripten_get_now() < until) {
  }
}

int PageBuffers() {
  return EM_ASM_INT({ return Object.keys(Module.tridropAudio.buffers).length; });
}

// Reads the gain from the audio node itself, so a test sees what the page received and not a value
// kept on the C++ side.
double PageGain(int voice) {
  return EM_ASM_DOUBLE({ return Module.tridropAudio.voices[$0].gain.gain.value; }, voice);
}

TEST(WebAudioBackendTest, AVoicePlaysForItsClipsLengthOnThePagesClock) {
  WebAudioBackend audio;
  const int voice = audio.OpenVoice();
  EXPECT_FALSE(audio.IsPlaying(voice));
  const double start = emscripten_get_now();
  audio.Play(voice, Tone(0.1, 1), 1.0f);
  EXPECT_TRUE(audio.IsPlaying(voice));
  // The two-second limit turns a voice that never ends into a failed expectation below instead of
  // a hung page.
  while (audio.IsPlaying(voice) && emscripten_get_now() - start < 2000) {
  }
  const double took = (emscripten_get_now() - start) / 1000;
  EXPECT_NEAR(took, 0.1, 0.02);
}

TEST(WebAudioBackendTest, APausedVoiceHoldsItsTimeAndPlaysTheRestOfItsClipAfterTheResume) {
  WebAudioBackend audio;
  const int voice = audio.OpenVoice();
  audio.Play(voice, Tone(0.1, 1), 1.0f);
  audio.Pause();
  auto held = [] { return EM_ASM_INT({ return Module.tridropAudio.paused ? 1 : 0; }) != 0; };
  EXPECT_TRUE(held()) << "a gesture on the page does not resume a context the game holds";
  // Three times the 0.1 second clip: if its time ran on during the pause, the voice would be
  // finished by now.
  Wait(0.3);
  audio.Update(0);
  EXPECT_TRUE(audio.IsPlaying(voice)) << "three times the clip's length, held";
  audio.Resume();
  EXPECT_FALSE(held());
  const double start = emscripten_get_now();
  while (audio.IsPlaying(voice) && emscripten_get_now() - start < 2000) {
  }
  // The pause came right after Play, so nearly the whole 0.1 seconds is left. Had the clip's time
  // run on while held, this would be close to 0.
  EXPECT_NEAR((emscripten_get_now() - start) / 1000, 0.1, 0.03) << "the rest of the clip, after the resume";
}

TEST(WebAudioBackendTest, StopAndEmptyClipsEndAtOnceAndLeaveTheOtherVoices) {
  WebAudioBackend audio;
  const int a = audio.OpenVoice(), b = audio.OpenVoice();
  const AudioClip stereo = Tone(2.0, 2);
  audio.Play(a, stereo, 1.0f);
  audio.Play(b, stereo, 1.0f);
  audio.Stop(a);
  EXPECT_FALSE(audio.IsPlaying(a));
  EXPECT_TRUE(audio.IsPlaying(b));
  audio.Play(b, AudioClip::FromSamples({}, 1, 44100, "empty.wav"), 1.0f);
  EXPECT_FALSE(audio.IsPlaying(b)) << "a new clip cuts the old one; an empty one is never playing";
}

TEST(WebAudioBackendTest, ClosedVoiceIdsAreHandedOutAgainAndOthersAreRefused) {
  WebAudioBackend audio;
  const int a = audio.OpenVoice(), b = audio.OpenVoice();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  audio.CloseVoice(a);
  // One id below the range, one that was opened and closed, and one never handed out. Even the
  // IsPlaying query has to throw for them and not answer false.
  for (int bad : {-1, a, 7}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(audio.Play(bad, Tone(0.1, 1), 1.0f), std::out_of_range);
    EXPECT_THROW(audio.IsPlaying(bad), std::out_of_range);
    EXPECT_THROW(audio.Stop(bad), std::out_of_range);
    EXPECT_THROW(audio.CloseVoice(bad), std::out_of_range);
  }
  // The freed id 0 comes back, not the next unused number 2, and the refused calls before it must
  // not have disturbed that.
  EXPECT_EQ(audio.OpenVoice(), a);
}

TEST(WebAudioBackendTest, OneBufferPerClipFreedOnceTheClipIsGone) {
  WebAudioBackend audio;
  const int voice = audio.OpenVoice();
  {
    const AudioClip clip = Tone(0.05, 1);
    audio.Play(voice, clip, 1.0f);
    audio.Play(voice, clip, 1.0f);
    audio.Play(voice, AudioClip(clip), 1.0f);  // copies share the data, so the buffer
    EXPECT_EQ(PageBuffers(), 1);
    // This clip is a temporary, so after the call only the voice holds it. `clip` is still in
    // scope and keeps the first buffer, which makes two.
    audio.Play(voice, Tone(0.05, 2), 1.0f);
    EXPECT_EQ(PageBuffers(), 2);
  }
  // The voice holds the last clip while it plays; afterwards nobody does.
  Wait(0.08);
  // The 0.05 second clip has run out during the 0.08 second wait. The count is read after Update,
  // which gives the back end its turn to let go of finished clips.
  audio.Update(0);
  EXPECT_EQ(PageBuffers(), 0);
}

TEST(WebAudioBackendTest, VolumeIsClampedToZeroToOne) {
  WebAudioBackend audio;
  const int voice = audio.OpenVoice();
  const AudioClip clip = Tone(0.05, 1);
  // NaN needs its own case because every comparison with it is false, so a plain clamp could let
  // it through to the gain node.
  const std::pair<float, double> cases[] = {{0.5f, 0.5}, {2.0f, 1.0}, {-1.0f, 0.0}, {std::nanf(""), 0.0}};
  for (const auto& [volume, gain] : cases) {
    SCOPED_TRACE(volume);
    audio.Play(voice, clip, volume);
    EXPECT_NEAR(PageGain(voice), gain, 1e-6);
  }
}

TEST(WebAudioBackendTest, OnlyOneBackendAtATime) {
  WebAudioBackend audio;
  // `audio` is still alive here, which is why the second one is refused. The other tests rely on
  // the reverse: each back end is destroyed at the end of its test, so the next can be built.
  EXPECT_THROW(WebAudioBackend(), std::runtime_error);
}

}  // namespace
}  // namespace engine
