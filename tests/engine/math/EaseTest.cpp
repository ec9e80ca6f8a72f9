#include <gtest/gtest.h>

#include "engine/math/Ease.h"

using engine::Ease;
using engine::Evaluate;

namespace {
constexpr Ease ALL[] = {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutElastic};
}  // namespace

TEST(Ease, EveryEaseRunsFromExactlyZeroToExactlyOneWithoutAJumpAtEitherEnd) {
  for (Ease e : ALL) {
    for (float d : {0.0f, 0.2f, 1.0f, 3.0f}) {
      SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(e) << ", duration " << d);
      EXPECT_EQ(Evaluate(e, 0, d), 0.0f);
      EXPECT_EQ(Evaluate(e, 1, d), 1.0f);
      EXPECT_EQ(Evaluate(e, -0.5f, d), 0.0f);
      EXPECT_EQ(Evaluate(e, 1.5f, d), 1.0f);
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
  for (const Case& c : {Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::InQuad, 0.5f, 0.25f},
                        Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::InOutQuad, 0.25f, 0.125f},
                        Case{Ease::InOutQuad, 0.5f, 0.5f}, Case{Ease::InOutQuad, 0.75f, 0.875f}}) {
    EXPECT_FLOAT_EQ(Evaluate(c.ease, c.u, 1), c.expected) << static_cast<int>(c.ease) << " at " << c.u;
  }
}

TEST(Ease, ElasticOutMatchesReferenceValuesAtEveryDuration) {
  // Penner's elastic ease-out, amplitude 1.70158 and period 0.3 of the duration, worked out
  // apart from this code in double precision. The period scales with the duration, so the
  // curve over the fraction u is the same for every duration (0 stands for 1).
  struct Case {
    float u;
    double expected;
  };
  constexpr Case REFERENCE[] = {{0.05f, 1.489516}, {0.1f, 1.846140}, {0.2f, 0.826930}, {0.35f, 1.061189},
                                {0.5f, 0.978366},  {0.8f, 0.997296}, {0.95f, 1.000956}};
  for (float d : {0.0f, 0.25f, 1.0f, 2.0f})
    for (const Case& c : REFERENCE)
      EXPECT_NEAR(Evaluate(Ease::OutElastic, c.u, d), c.expected, 1e-5) << "u " << c.u << ", duration " << d;
}
