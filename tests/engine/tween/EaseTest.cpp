/*
 * Checks engine::Evaluate at and near the ends of each ease in ALL, at known points of the
 * quadratic curves, and against a double-precision elastic reference. ALL drives only the endpoint
 * test, so an ease missing from it goes unchecked there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/math/Ease.h"

using engine::Ease;
using engine::Evaluate;

namespace {
constexpr Ease ALL[] = {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutElastic};

// Penner's elastic ease-out with amplitude 1.70158 and period 0.3 * duration, in doubles.
double Elastic(double u, double d) {
  // The shift s makes the sine -1/a at u = 0, so the curve starts at -1 + 1 = 0. A zero d would
  // divide zero by zero.
  const double a = 1.70158, p = 0.3 * d, s = p / (2 * std::numbers::pi) * std::asin(1 / a);
  return a * std::pow(2.0, -10 * u) * std::sin((u * d - s) * 2 * std::numbers::pi / p) + 1;
}
}  // namespace

TEST(Ease, EveryEaseRunsFromExactlyZeroToExactlyOneWithoutAJumpAtEitherEnd) {
  for (Ease e : ALL) {
    for (float d : {0.0f, 0.2f, 1.0f, 3.0f}) {
      SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(e) << ", duration " << d);
      EXPECT_EQ(Evaluate(e, 0, d), 0.0f);
      EXPECT_EQ(Evaluate(e, 1, d), 1.0f);
      EXPECT_EQ(Evaluate(e, -0.5f, d), 0.0f);
      EXPECT_EQ(Evaluate(e, 1.5f, d), 1.0f);
      // The elastic curve is steepest here: a slope near 36 gives about 0.0036, inside the
      // tolerance.
      EXPECT_NEAR(Evaluate(e, 1e-4f, d), 0.0f, 0.01f);
      EXPECT_NEAR(Evaluate(e, 1 - 1e-4f, d), 1.0f, 0.01f);
    }
  }
}

TEST(Ease, QuadraticCurvesHaveTheirTextbookMidpoints) {
  struct Case {
    Ease ease;
    float u, expected;
  };
  // InOutQuad mirrors about the middle: 2 * 0.25² = 0.125 and 1 - 2 * 0.25² = 0.875.
  for (const Case& c : {Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::InQuad, 0.5f, 0.25f},
                        Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::InOutQuad, 0.25f, 0.125f},
                        Case{Ease::InOutQuad, 0.5f, 0.5f}, Case{Ease::InOutQuad, 0.75f, 0.875f}}) {
    EXPECT_FLOAT_EQ(Evaluate(c.ease, c.u, 1), c.expected) << static_cast<int>(c.ease) << " at " << c.u;
  }
}

TEST(Ease, ElasticOutFollowsPennersCurveAndOvershootsBeforeSettling) {
  for (float d : {0.25f, 1.0f, 2.0f})
    for (float u : {0.05f, 0.1f, 0.2f, 0.35f, 0.5f, 0.8f, 0.95f})
      EXPECT_NEAR(Evaluate(Ease::OutElastic, u, d), Elastic(u, d), 1e-4) << "u " << u << ", duration " << d;

  float peak = 0, peakAt = 0, lowAfterPeak = 2;
  for (int i = 1; i < 1000; ++i) {
    const float u = i / 1000.0f, f = Evaluate(Ease::OutElastic, u, 1);
    if (f > peak) peak = f, peakAt = u;
    // Skips the initial rise, whose values below 1 would satisfy the undershoot check by
    // themselves.
    if (u > 0.2f) lowAfterPeak = std::min(lowAfterPeak, f);
  }
  EXPECT_GT(peak, 1.7f);
  EXPECT_LT(peakAt, 0.2f);
  EXPECT_LT(lowAfterPeak, 1.0f) << "swings back under the target";
}
