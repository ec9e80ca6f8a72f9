// The --input format's reference screen: a recording's positions convert to any window and back,
// and on the headless 540x960 screen both ways leave every position exactly as it is.
#include "app/ReferenceScreen.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

using app::ReferenceScreen;

// Compares the raw bytes because == calls 0.0f and -0.0f equal, so a lost sign on zero would go
// unnoticed.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ReferenceScreenTest, OnTheHeadlessScreenBothWaysAreTheIdentityToTheBit) {
  // The values sit at the edges of float: both zeros, the smallest subnormal, the last float below
  // 540, and FLT_MAX, which a float multiply by 540 before the divide would turn into infinity.
  const float values[] = {0.0f,   -0.0f,       FLT_TRUE_MIN, FLT_MIN,
                          0.1f,   1.0f / 3,    269.999985f,  std::nextafter(540.0f, 0.0f),
                          540.0f, 959.999939f, -24.5f,       123456.789f,
                          1e30f,  -FLT_MAX,    FLT_MAX};
  for (float x : values) {
    for (float y : values) {
      const engine::Vec2 p{x, y};
      const engine::Vec2 from = ReferenceScreen::FromScreen(p, 540, 960);
      const engine::Vec2 to = ReferenceScreen::ToScreen(p, 540, 960);
      EXPECT_TRUE(SameBits(from.x, x) && SameBits(from.y, y)) << x << ", " << y;
      EXPECT_TRUE(SameBits(to.x, x) && SameBits(to.y, y)) << x << ", " << y;
    }
  }
}

TEST(ReferenceScreenTest, EachAxisScalesOnItsOwnSoTheCornersAndTheMiddleMeetWhateverTheShape) {
  struct Case {
    int width, height;
  };
  const Case screens[] = {{1080, 1920}, {270, 480}, {405, 720}, {600, 800}, {960, 540}, {1, 1}};
  for (const Case& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    // Kept as floats so that w / 2 on the 405 wide screen is 202.5; integer division would give
    // 202 and miss the middle.
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    struct Point {
      engine::Vec2 screen, reference;
    };
    // The last point is off both diagonals, so swapped axes or a flipped y show up. On 600x800 it
    // is (150, 600): 150 * 540 / 600 = 135 and 600 * 960 / 800 = 720.
    const Point points[] = {{{0, 0}, {0, 0}},
                            {{w, h}, {540, 960}},
                            {{w, 0}, {540, 0}},
                            {{w / 2, h / 2}, {270, 480}},
                            {{w / 4, h * 3 / 4}, {135, 720}}};
    for (const Point& p : points) {
      const engine::Vec2 reference = ReferenceScreen::FromScreen(p.screen, s.width, s.height);
      // Scaling may round, so a few units in the last place are allowed here, unlike in the
      // bit-exact test above.
      EXPECT_FLOAT_EQ(reference.x, p.reference.x);
      EXPECT_FLOAT_EQ(reference.y, p.reference.y);
      const engine::Vec2 screen = ReferenceScreen::ToScreen(p.reference, s.width, s.height);
      EXPECT_FLOAT_EQ(screen.x, p.screen.x);
      EXPECT_FLOAT_EQ(screen.y, p.screen.y);
    }
  }
}

TEST(ReferenceScreenTest, APositionFarOffTheScreenStaysAFiniteFloat) {
  // The replay accepts any float; doubled it would overflow.
  const engine::Vec2 up = ReferenceScreen::ToScreen({FLT_MAX, -FLT_MAX}, 1080, 1920);
  EXPECT_EQ(up.x, FLT_MAX);
  EXPECT_EQ(up.y, -FLT_MAX);
  // A window half the reference size makes this direction the doubling one, 540 / 270 = 2, so both
  // conversions must hold the result at the float limit with its sign kept.
  const engine::Vec2 back = ReferenceScreen::FromScreen({FLT_MAX, -FLT_MAX}, 270, 480);
  EXPECT_EQ(back.x, FLT_MAX);
  EXPECT_EQ(back.y, -FLT_MAX);
}

}  // namespace
