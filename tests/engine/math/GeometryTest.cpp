/*
 * Checks the plane raycast, Euler angle conversion and quaternion normalization against
 * hand-worked values. The first two tests walk a table of cases and tag each with a trace, so a
 * failure inside the loop names its row. Where a result can be fed back into the library, it is: a
 * hit distance becomes a point that must lie on the plane, and extracted angles are rebuilt into a
 * rotation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Geometry.h"
#include "engine/math/Quat.h"

using engine::Plane;
using engine::Quat;
using engine::Ray;
using engine::Vec3;

// Plane takes a normal and an offset d, with points on it satisfying normal·p + d = 0: for normal
// (0,-1,0) and d = 2 that gives y = 2. The slanted ray drops 1/√2 per unit travelled, so falling 3
// takes 3√2.
TEST(Geometry, PlaneRaycastMeetsOnlyPlanesInFrontOfTheRay) {
  struct Case {
    const char* name;
    Plane plane;
    Ray ray;
    bool hits;
    float distance;
  };
  const Case cases[] = {
      {"in front", Plane({0, 1, 0}, 0), {{0, 5, 0}, {0, -1, 0}}, true, 5},
      {"in front, slanted",
       Plane({0, 1, 0}, 0),
       {{0, 3, 0}, Vec3{1, -1, 0}.Normalized()},
       true,
       3 * std::sqrt(2.0f)},
      {"offset plane y = 2", Plane({0, -1, 0}, 2), {{4, 0, 1}, {0, 1, 0}}, true, 2},
      {"behind", Plane({0, 1, 0}, 0), {{0, 5, 0}, {0, 1, 0}}, false, 0},
      {"parallel", Plane({0, 1, 0}, 0), {{0, 5, 0}, {1, 0, 0}}, false, 0},
      {"parallel in the plane", Plane({0, 1, 0}, 0), {{0, 0, 0}, {0, 0, 1}}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<float> d = c.plane.Raycast(c.ray);
    // Fatal on a mismatch, because the lines below dereference the optional.
    ASSERT_EQ(d.has_value(), c.hits);
    if (c.hits) {
      EXPECT_NEAR(*d, c.distance, 1e-5f);
      EXPECT_NEAR(c.plane.GetDistanceToPoint(c.ray.GetPoint(*d)), 0.0f, 1e-5f);
    }
  }
}

TEST(Geometry, EulerAnglesRoundTripIntoZeroTo360) {
  struct Case {
    Vec3 in, out;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},      {{30, 45, 60}, {30, 45, 60}},     {{-30, -45, -60}, {330, 315, 300}},
      {{10, 370, 0}, {10, 10, 0}}, {{80, 200, 300}, {80, 200, 300}}, {{300, 1, 359}, {300, 1, 359}},
      {{0, 180, 0}, {0, 180, 0}},  {{45, 0, 0}, {45, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    Vec3 e = Quat::Euler(c.in).EulerAngles();
    // The range is half open: a full turn must come back as 0, not 360.
    for (float v : {e.x, e.y, e.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
    EXPECT_NEAR(e.x, c.out.x, 1e-3f);
    EXPECT_NEAR(e.y, c.out.y, 1e-3f);
    EXPECT_NEAR(e.z, c.out.z, 1e-3f);
  }
  // Z, then X, then Y: a point on the x axis turned 90° about z then 90° about y.
  Vec3 p = Quat::Euler(0, 90, 90) * Vec3{1, 0, 0};
  // The z turn takes (1,0,0) to (0,1,0), which lies on the y axis, so the y turn leaves it there.
  EXPECT_NEAR(p.x, 0, 1e-5f);
  EXPECT_NEAR(p.y, 1, 1e-5f);
  EXPECT_NEAR(p.z, 0, 1e-5f);
  Vec3 q = Quat::Euler(90, 90, 0) * Vec3{0, 0, 1};  // x first: (0,0,1) -> (0,-1,0), then y keeps it
  EXPECT_NEAR(q.y, -1, 1e-5f);
  // At the poles (x = ±90) the angles are not unique; the rotation still is.
  for (Vec3 in : {Vec3{90, 30, 20}, Vec3{-90, 10, 50}}) {
    Quat a = Quat::Euler(in), b = Quat::Euler(a.EulerAngles());
    // q and -q are the same rotation, so the dot product may be 1 or -1; hence the absolute value.
    EXPECT_NEAR(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1.0f, 1e-4f);
  }
}

TEST(Geometry, NormalizingGivesAUnitQuaternionAndLeavesOneThatIsUnitToTheBitAlone) {
  const Quat unit{0.0f, -0.0f, 0.6f, 0.8f};  // squared length 1 exactly in float
  ASSERT_EQ(unit.x * unit.x + unit.y * unit.y + unit.z * unit.z + unit.w * unit.w, 1.0f);
  const Quat same = unit.Normalized();
  // Needed beside the equality below, since -0.0f == 0.0f would hide a lost sign.
  EXPECT_EQ(std::signbit(same.y), true) << "a zero keeps its sign";
  EXPECT_EQ(same, unit);
  for (const Quat q : {Quat{0, 0, 3, 4}, Quat{1e-3f, 2e-3f, 0, 0}, Quat{0.1f, 0.2f, 0.3f, 0.9f}}) {
    const Quat n = q.Normalized();
    EXPECT_NEAR(n.x * n.x + n.y * n.y + n.z * n.z + n.w * n.w, 1.0f, 1e-6f);
    // Cross-multiplying compares the z:w ratio without dividing, so zero components do no harm.
    EXPECT_NEAR(n.z * q.w, n.w * q.z, 1e-6f) << "the same direction";
  }
  EXPECT_EQ(Quat(0, 0, 0, 0).Normalized(), Quat{}) << "no direction: the identity";
}
