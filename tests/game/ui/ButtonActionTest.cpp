/*
 * Checks how a tap on a button turns into a sound and a callback, and how taps that follow too
 * soon are dropped. A tap is handled only when more than 0.5 s of real time has passed since
 * prevActionTime, which starts at 0 and moves on with each handled tap, including one refused
 * because the button is not interactable. The tests therefore bring the clock to an exact frame
 * first, then call OnAction and compare the clips taken from the fixture.
 */
#include "game/ui/ButtonAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/game/ui/ButtonFixture.h"

namespace {

// 32 frames a second: every clock reading k / 32 is exact in float, so "exactly at the end of
// the interval" is a reading the clock really makes.
constexpr int FPS = 32;

class ButtonActionTest : public ButtonFixture {
 protected:
  ButtonActionTest() { engine::Time::SetTargetFrameRate(FPS); }

  /// Runs frames until the real-time clock reads `frame` / FPS.
  void ClockAt(int frame) {
    while (engine::Time::Realtime() < static_cast<double>(frame) / FPS) Frames();
    // The loop can only move the clock forward, so asking for a frame already passed fails here.
    // ASSERT leaves just this helper; the calling test goes on.
    ASSERT_EQ(engine::Time::Realtime(), static_cast<double>(frame) / FPS);
  }
};

struct TapCase {
  int frame;          ///< frames of 1/32 s after the case starts
  bool interactive;   ///< the button's own flag
  const char* sound;  ///< clip played, "" for none
  bool runs;          ///< the callback runs
};

TEST_F(ButtonActionTest, AFreshActionIgnoresTapsWhileTheClockReadsNoMoreThanItsInterval) {
  std::vector<std::string> runs;
  ButtonAction action([&] { runs.push_back("run"); });
  EXPECT_EQ(action.prevActionTime, 0.0f);
  for (int frame : {1, 8, 16}) {  // 16 frames: the clock reads exactly 0 + interval
    ClockAt(frame);
    action.OnAction(true);
    action.OnAction(false);
  }
  EXPECT_TRUE(runs.empty());
  EXPECT_TRUE(TakePlayed().empty());
  EXPECT_EQ(action.prevActionTime, 0.0f) << "ignored taps leave the history alone";
  // 17 / 32 = 0.53125 s is the first frame reading above 0.5 s, so this is the earliest tap that
  // is handled.
  ClockAt(17);
  action.OnAction(true);
  EXPECT_EQ(runs.size(), 1u);
  EXPECT_EQ(TakePlayed(), std::vector<std::string>{"Decide"});
  EXPECT_EQ(action.prevActionTime, 17.0f / FPS);
}

TEST_F(ButtonActionTest, TapsWithinTheIntervalOfTheLastHandledTapAreIgnoredInSilence) {
  // Interval 0.5 s = 16 frames; every case starts well past the first interval, so its first
  // tap is handled.
  const struct {
    const char* name;
    std::vector<TapCase> taps;
  } cases[] = {
      {"taps 0.25 s and exactly 0.5 s after the last handled one are ignored",
       {{0, true, "Decide", true}, {8, true, "", false}, {16, true, "", false}, {17, true, "Decide", true}}},
      {"ignored taps do not push the interval on: it counts from the last handled tap",
       {{0, true, "Decide", true}, {15, true, "", false}, {17, true, "Decide", true}}},
      {"a tap on a button that is not interactable plays Inactive, runs nothing, and starts an interval",
       {{0, false, "Inactive", false},
        {10, true, "", false},
        {16, true, "", false},
        {17, true, "Decide", true}}},
      {"taps on a button that is not interactable are debounced too",
       {{0, false, "Inactive", false}, {3, false, "", false}, {17, false, "Inactive", false}}},
  };
  ClockAt(40);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int runs = 0;
    ButtonAction action([&] { ++runs; });
    // Adding 0.5 rounds to the nearest whole frame, so a product slightly below it is not cut down
    // by the cast.
    const int start = static_cast<int>(engine::Time::Realtime() * FPS + 0.5);
    for (const TapCase& tap : c.taps) {
      ClockAt(start + tap.frame);
      // Emptying the record here leaves only this tap's clips for the comparison below.
      TakePlayed();
      const int before = runs;
      action.OnAction(tap.interactive);
      std::vector<std::string> expected;
      if (*tap.sound) expected.push_back(tap.sound);
      EXPECT_EQ(TakePlayed(), expected) << "tap at +" << tap.frame;
      EXPECT_EQ(runs - before, tap.runs ? 1 : 0) << "tap at +" << tap.frame;
    }
    ClockAt(start + 60);
  }
}

TEST_F(ButtonActionTest, EachSoundPlaysItsClipAndTheSilentOnesRunTheirCallbackWithoutAny) {
  const struct {
    ButtonSE se;
    const char* clip;
  } cases[] = {
      {ButtonSE::None, ""},    {ButtonSE::OK, "Decide"},         {ButtonSE::Cancel, "Cancel"},
      {ButtonSE::Slide, ""},   {ButtonSE::Inactive, "Inactive"}, {ButtonSE::Close, ""},
      {ButtonSE::Whistle, ""},
  };
  ClockAt(17);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.se));
    int runs = 0;
    ButtonAction tapped([&] { ++runs; }, c.se);
    // Both taps fall on the same clock reading, so a second action is needed: a single one would
    // ignore the second tap as too early.
    ButtonAction refused([&] { ++runs; }, c.se);
    tapped.OnAction(true);
    EXPECT_EQ(runs, 1);
    std::vector<std::string> expected;
    if (*c.clip) expected.push_back(c.clip);
    EXPECT_EQ(TakePlayed(), expected);
    refused.OnAction(false);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(TakePlayed(), std::vector<std::string>{"Inactive"}) << "whatever its own sound";
  }
}

TEST_F(ButtonActionTest, AnActionWithoutCallbackNeitherPlaysNorStartsAnInterval) {
  ClockAt(20);
  // The clock is already past the first interval, so the silence comes from the missing callback
  // and not from the debounce.
  ButtonAction empty(nullptr);
  empty.OnAction(true);
  empty.OnAction(false);
  EXPECT_TRUE(TakePlayed().empty());
  EXPECT_EQ(empty.prevActionTime, 0.0f);
}

TEST_F(ButtonActionTest, SetSEChangesTheSoundOfLaterTaps) {
  ClockAt(17);
  ButtonAction action([] {});
  // An action built without a sound plays Decide, as the tests above show, so Cancel can only come
  // from this call.
  action.SetSE(ButtonSE::Cancel);
  action.OnAction(true);
  EXPECT_EQ(TakePlayed(), std::vector<std::string>{"Cancel"});
}

TEST_F(ButtonActionTest, TheIntervalCountsRealTimeWhileTheGameStandsStill) {
  ClockAt(17);
  int runs = 0;
  ButtonAction action([&] { ++runs; });
  action.OnAction(true);
  engine::Time::SetTimeScale(0);
  // ClockAt waits on the real-time clock, so it ends even with a time scale of 0; 17 frames is one
  // more than the 16 of the interval.
  ClockAt(17 + 17);
  action.OnAction(true);
  // The scale is set through a static call, so it is put back before the test ends.
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(runs, 2) << "0.53 s of real time passed although no game time did";
}

}  // namespace
