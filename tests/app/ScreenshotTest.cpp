// Pictures of the game as a player sees it, written by headless runs: a few facts each that a
// broken view or scene would lose.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/app/AppRun.h"

namespace {

using apprun::DataPath;
using apprun::PixelAt;
using apprun::RunResult;
using apprun::RunTridrop;
using apprun::TempPath;

/// A picture read once; pixels with y counted from the top.
class Picture {
 public:
  explicit Picture(const std::string& path) : surface_(IMG_Load(path.c_str())) {}
  ~Picture() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool Loaded() const { return surface_ != nullptr; }
  SDL_Color At(int x, int y) const { return PixelAt(surface_, x, y); }
  /// Whether some pixel of the box around (x, y) holds `test`.
  bool AnyNear(int x, int y, int radius, const std::function<bool(SDL_Color)>& test) const {
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx)
        if (test(At(x + dx, y + dy))) return true;
    return false;
  }

 private:
  SDL_Surface* surface_;
};

bool Dark(SDL_Color c) { return c.r + c.g + c.b < 300; }
bool Reddish(SDL_Color c) { return c.r > 150 && c.r > c.g + 60 && c.r > c.b + 60; }
bool Greenish(SDL_Color c) { return c.g > 120 && c.g > c.r + 40 && c.g > c.b + 40; }
bool Bluish(SDL_Color c) { return c.b > 150 && c.b > c.r + 60 && c.b > c.g + 40; }
bool Golden(SDL_Color c) { return c.r > 200 && c.g > 160 && c.b < 120; }

// Where a point of the play plane z = 0 shows on the 540 x 960 screen: the camera of the boot
// scene looks along +z at (3, 2.5), 14.585 pixels to a world unit (60 degrees over 960 pixels
// at 57 units).
constexpr float PIXELS_PER_UNIT = 14.585f;
int ScreenX(float x) { return static_cast<int>(270 + (x - 3.0f) * PIXELS_PER_UNIT); }
int ScreenYFromTop(float y) { return static_cast<int>(480 - (y - 2.5f) * PIXELS_PER_UNIT); }

TEST(ScreenshotTest, TheTitleShowsItsNameThePlayButtonAndTheVersion) {
  const std::string file = TempPath("title.png");
  RunResult r = RunTridrop("--headless --frames 60 --screenshot 60:" + file);
  ASSERT_EQ(r.status, 0) << r.out;
  Picture p(file);
  ASSERT_TRUE(p.Loaded()) << IMG_GetError();
  // The name's first letter is red, the rest in ink, in the upper half.
  EXPECT_TRUE(p.AnyNear(80, 310, 20, Reddish));
  EXPECT_TRUE(p.AnyNear(330, 310, 20, Dark));
  // The play button's yellow face fills the lower third's middle.
  for (int x : {150, 270, 390}) EXPECT_TRUE(Golden(p.At(x, 700))) << x;
  // "ver1.0.0" small at the bottom right edge.
  EXPECT_TRUE(p.AnyNear(480, 935, 8, Dark));
  EXPECT_FALSE(p.AnyNear(60, 935, 8, Dark)) << "nothing at the other corner";
}

struct GoalOnScreen {
  const char* name;
  float x, y;
  std::function<bool(SDL_Color)> colour;
};

TEST(ScreenshotTest, AStageInPlayShowsAGaugeAboveEachGoalAndTheResultSaysClear) {
  const std::string stage = TempPath("three_goals.png");
  const std::string cleared = TempPath("cleared1.png");
  const std::string result = TempPath("result1.png");
  // A stage of three goals, just begun (the play button is tapped at frame 41).
  RunResult r = RunTridrop("--headless --input " + DataPath("play.jsonl") + " --stages " +
                           DataPath("three_goals.json") + " --frames 120 --screenshot 120:" + stage);
  ASSERT_EQ(r.status, 0) << r.out;
  // The recorded run of the shipped stage 1: cleared at frame 270, its last balls falling fast
  // under the banner, its result at frame 303.
  RunResult s = RunTridrop("--headless --input " + DataPath("stage1_to_stage2.jsonl") +
                           " --frames 303 --screenshot 286:" + cleared + " --screenshot 303:" + result);
  ASSERT_EQ(s.status, 0) << s.out;

  Picture p(stage);
  ASSERT_TRUE(p.Loaded()) << IMG_GetError();
  const GoalOnScreen goals[] = {
      {"red", 6, 6, Reddish}, {"green", -10, -10, Greenish}, {"blue", 13, -14, Bluish}};
  for (const GoalOnScreen& g : goals) {
    SCOPED_TRACE(g.name);
    const int x = ScreenX(g.x);
    const int y = ScreenYFromTop(g.y);
    EXPECT_TRUE(p.AnyNear(x, y + 12, 10, g.colour)) << "the cup";
    // The gauge's dark panel stands above the cup (its rim 19 pixels over the centre), with sky
    // between them where the balls arrive.
    EXPECT_FALSE(p.AnyNear(x, y - 33, 4, Dark)) << "sky between the rim and the gauge";
    EXPECT_TRUE(Dark(p.At(x, y - 69)));
    EXPECT_TRUE(Dark(p.At(x - 40, y - 69)));
    EXPECT_FALSE(p.AnyNear(x, y - 100, 4, Dark)) << "sky just above the gauge";
  }
  // The stage's number and the no-limit ball counter at the top.
  EXPECT_TRUE(p.AnyNear(60, 44, 12, Dark));
  EXPECT_TRUE(Dark(p.At(500, 40)));

  Picture c(cleared);
  ASSERT_TRUE(c.Loaded()) << IMG_GetError();
  EXPECT_TRUE(c.AnyNear(150, 365, 25, Golden)) << "CLEAR! in gold across the field";
  EXPECT_TRUE(c.AnyNear(390, 365, 25, Golden));
  EXPECT_TRUE(Dark(c.At(8, 300))) << "on a dark band";
  // The stage display stays: the red goal's gauge above its cup, the stage's number.
  EXPECT_TRUE(Dark(c.At(ScreenX(8), ScreenYFromTop(-10) - 69))) << "the gauge";
  EXPECT_TRUE(c.AnyNear(ScreenX(8), ScreenYFromTop(-10) + 12, 10, Reddish)) << "the cup";
  EXPECT_TRUE(c.AnyNear(60, 44, 12, Dark)) << "STAGE 1";

  Picture q(result);
  ASSERT_TRUE(q.Loaded()) << IMG_GetError();
  EXPECT_TRUE(q.AnyNear(150, 300, 25, Golden)) << "CLEAR! in gold";
  EXPECT_TRUE(q.AnyNear(390, 300, 25, Golden));
  // Three bright stars under it, and the red goal's count beside a red ball.
  for (int x : {205, 270, 335}) EXPECT_TRUE(q.AnyNear(x, 402, 12, Golden)) << "star at " << x;
  EXPECT_TRUE(q.AnyNear(230, 495, 12, Reddish)) << "the red goal's ball";
  EXPECT_TRUE(q.AnyNear(290, 495, 12, [](SDL_Color p) { return p.r + p.g + p.b > 650; })) << "its count";
  const SDL_Color next = q.At(200, 612);
  EXPECT_GT(next.r + next.g + next.b, 650) << "the white next button";
}

}  // namespace
