/*
 * Checks the audio backend that plays nothing but keeps time: a voice is busy for as long as its
 * clip would last, by the clock handed to Update. The tests move that clock by hand, so they wait
 * on no real time and can look just before and exactly at an end. Most open a voice, play the
 * shared quarter-second clip on it, move the clock and ask whether it still plays. The rest cover
 * what is remembered of a play, the reuse of ids and the errors for ids not open.
 */
#include "engine/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// 11025 frames at 44100 Hz: exactly 0.25 s, so the boundary checks are exact in binary.
AudioClip QuarterSecondClip() {
  return AudioClip::FromSamples(std::vector<int16_t>(11025, 0), 1, 44100, "quarter.wav");
}

// GoogleTest builds a new fixture for each test, so the clock and the voice ids start over every
// time.
class NullAudioBackendTest : public ::testing::Test {
 protected:
  NullAudioBackend audio;
  AudioClip clip = QuarterSecondClip();
};

TEST_F(NullAudioBackendTest, BusyForExactlyTheClipLengthFromTheLatestUpdate) {
  audio.Update(10.0);
  const int voice = audio.OpenVoice();
  EXPECT_FALSE(audio.IsPlaying(voice));

  audio.Play(voice, clip, 1.0f);
  EXPECT_TRUE(audio.IsPlaying(voice));
  audio.Update(10.2);
  EXPECT_TRUE(audio.IsPlaying(voice));  // a clock starting at 0 would have ended it
  // The largest double below 10.25: the voice is busy up to its end and free at the end itself.
  audio.Update(std::nextafter(10.25, 0.0));
  EXPECT_TRUE(audio.IsPlaying(voice));
  audio.Update(10.25);
  EXPECT_FALSE(audio.IsPlaying(voice));
  audio.Update(11.0);
  EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(NullAudioBackendTest, PlayBeforeAnyUpdateCountsFromZero) {
  const int voice = audio.OpenVoice();
  audio.Play(voice, clip, 1.0f);
  audio.Update(0.24);
  EXPECT_TRUE(audio.IsPlaying(voice));
  audio.Update(0.25);
  EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(NullAudioBackendTest, ReplayRestartsFromTheBeginning) {
  const int voice = audio.OpenVoice();
  audio.Play(voice, clip, 1.0f);
  audio.Update(0.2);
  audio.Play(voice, clip, 1.0f);  // busy voice: the new sound cuts the old
  audio.Update(0.4);
  EXPECT_TRUE(audio.IsPlaying(voice));  // ends at 0.45, not 0.25
  audio.Update(0.45);
  EXPECT_FALSE(audio.IsPlaying(voice));

  // And a finished voice plays again when asked.
  audio.Play(voice, clip, 1.0f);
  EXPECT_TRUE(audio.IsPlaying(voice));
  // Every Play counts, the one that cut a busy voice as well as the one after the end.
  EXPECT_EQ(audio.PlayCount(voice), 3);
}

TEST_F(NullAudioBackendTest, VoicesKeepTheirOwnTimeAndStopIsImmediate) {
  const int first = audio.OpenVoice();
  const int second = audio.OpenVoice();
  ASSERT_NE(first, second);
  audio.Play(first, clip, 1.0f);
  audio.Update(0.1);
  audio.Play(second, clip, 1.0f);

  // The first ends at 0.25 and the second at 0.1 + 0.25 = 0.35, so 0.3 falls between them.
  audio.Update(0.3);
  EXPECT_FALSE(audio.IsPlaying(first));
  EXPECT_TRUE(audio.IsPlaying(second));

  audio.Stop(second);
  EXPECT_FALSE(audio.IsPlaying(second));
  // Still before 0.35, when the clip would have ended, so the silence is due to Stop and not to
  // the time.
  audio.Update(0.31);
  EXPECT_FALSE(audio.IsPlaying(second));  // a stopped voice stays stopped
}

// The pause comes at 1.125 with 0.125 s of the first clip left, and play goes on from 5.0, the
// latest Update before Resume. The first therefore ends at 5.125 and the one started during the
// pause, with its full 0.25 s to go, at 5.25.
TEST_F(NullAudioBackendTest, APausedVoiceHoldsItsPlaceAndEndsAsMuchLaterAsThePauseLasted) {
  audio.Update(1.0);
  const int held = audio.OpenVoice();
  const int later = audio.OpenVoice();
  audio.Play(held, clip, 1.0f);  // ends at 1.25 unpaused
  audio.Update(1.125);
  audio.Pause();
  audio.Pause();                  // twice is once
  audio.Play(later, clip, 1.0f);  // started while paused: waits with the others
  audio.Update(5.0);
  EXPECT_TRUE(audio.Paused());
  EXPECT_TRUE(audio.IsPlaying(held));
  EXPECT_TRUE(audio.IsPlaying(later));
  audio.Resume();
  audio.Update(5.125);  // 0.125 s of play since the pause for the first, its last moment
  EXPECT_FALSE(audio.IsPlaying(held));
  EXPECT_TRUE(audio.IsPlaying(later));
  audio.Update(5.25);
  EXPECT_FALSE(audio.IsPlaying(later));
}

// A clip without samples is accepted and lasts no time, so the voice is free straight after Play.
TEST_F(NullAudioBackendTest, EmptyClipNeverPlays) {
  const int voice = audio.OpenVoice();
  audio.Play(voice, AudioClip(), 1.0f);
  EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(NullAudioBackendTest, RemembersClipAndClampedVolume) {
  const int voice = audio.OpenVoice();
  struct Case {
    float given;
    float kept;
  };
  // Volumes are held to 0 to 1. NaN needs its own case, as it compares false with both limits and
  // could slip through a plain clamp; it is kept as 0.
  for (const Case& c : {Case{0.5f, 0.5f}, Case{-1.0f, 0.0f}, Case{3.0f, 1.0f}, Case{std::nanf(""), 0.0f}}) {
    SCOPED_TRACE(c.given);
    audio.Play(voice, clip, c.given);
    EXPECT_EQ(audio.LastVolume(voice), c.kept);
  }
  EXPECT_EQ(audio.LastClip(voice).Path(), "quarter.wav");
}

TEST_F(NullAudioBackendTest, ClosedVoiceIdIsReusedSilentAndOthersAreUntouched) {
  const int a = audio.OpenVoice();
  const int b = audio.OpenVoice();
  audio.Play(a, clip, 1.0f);
  audio.Play(b, clip, 1.0f);

  audio.CloseVoice(a);
  // Between closing and reopening, the id is an error even to ask about.
  EXPECT_THROW(audio.IsPlaying(a), std::out_of_range);
  const int reused = audio.OpenVoice();
  EXPECT_EQ(reused, a);
  EXPECT_FALSE(audio.IsPlaying(reused));
  // The reused id carries nothing over from its earlier use, neither the running clip nor its
  // count.
  EXPECT_EQ(audio.PlayCount(reused), 0);
  EXPECT_TRUE(audio.IsPlaying(b));
}

TEST_F(NullAudioBackendTest, UnknownVoiceIsAProgrammingError) {
  const int voice = audio.OpenVoice();
  // Caught by hand because the message is checked too. The first voice opened has id 0, so voice +
  // 1 is the 1 it names.
  try {
    audio.Play(voice + 1, clip, 1.0f);
    FAIL() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Failed to play on audio voice 1: no such voice is open.");
  }
  EXPECT_THROW(audio.Stop(-1), std::out_of_range);
  audio.CloseVoice(voice);
  // Closing twice throws as well: a closed id is as unknown as one never opened.
  EXPECT_THROW(audio.CloseVoice(voice), std::out_of_range);
}

}  // namespace
}  // namespace engine
