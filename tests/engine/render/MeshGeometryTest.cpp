/*
 * Builds box, cup and quad meshes and checks their raw vertices and triangles, with no graphics
 * context. One test walks the whole triangle list for size, index range and winding. The cup's
 * openings are probed by casting short segments at its triangles, and its shading is read from the
 * occlusion stored in its vertices. The camera looks along +z, so the front is at negative z, and
 * y is up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <optional>

#include "engine/render/MeshGeometry.h"

using namespace engine;

namespace {

// Spheres have no mesh: back ends draw them as exact spheres.
const MeshKind KINDS[] = {MeshKind::Box, MeshKind::Cup, MeshKind::Quad};
// Matches KINDS by index: the size test loops over KINDS and reads the name at the same position,
// so both arrays must grow together.
const char* NAMES[] = {"Box", "Cup", "Quad"};

// Möller–Trumbore: does the segment from `from` to `to` cross any triangle of the mesh?
bool SegmentHits(const MeshGeometry& g, Vec3 from, Vec3 to) {
  // Left unnormalised, so t below is a fraction of the segment: 0 at its start, 1 at its end.
  Vec3 dir = to - from;
  for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    Vec3 a = g.vertices[g.indices[i]].position, b = g.vertices[g.indices[i + 1]].position,
         c = g.vertices[g.indices[i + 2]].position;
    Vec3 e1 = b - a, e2 = c - a, p = Vec3::Cross(dir, e2);
    float det = Vec3::Dot(e1, p);
    // A determinant near zero means the segment runs parallel to the triangle's plane, and
    // dividing by it would give meaningless values. Its sign is not tested, so a hit counts from
    // either side.
    if (std::fabs(det) < 1e-9f) continue;
    Vec3 s = from - a;
    float u = Vec3::Dot(s, p) / det;
    if (u < 0 || u > 1) continue;
    Vec3 q = Vec3::Cross(s, e1);
    float v = Vec3::Dot(dir, q) / det;
    if (v < 0 || u + v > 1) continue;
    float t = Vec3::Dot(e2, q) / det;
    if (t >= 0 && t <= 1) return true;
  }
  return false;
}

}  // namespace

TEST(MeshGeometryTest, EveryMeshIsUnitSizedWithValidTrianglesFacingTheirNormals) {
  for (int k = 0; k < static_cast<int>(std::size(KINDS)); ++k) {
    SCOPED_TRACE(NAMES[k]);
    MeshGeometry g = MeshGeometry::Build(KINDS[k]);
    ASSERT_FALSE(g.indices.empty());
    ASSERT_EQ(g.indices.size() % 3, 0u);
    Vec3 lo{1, 1, 1}, hi{-1, -1, -1};
    for (const MeshVertex& v : g.vertices) {
      EXPECT_NEAR(v.normal.Length(), 1, 1e-5);
      lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
      hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    EXPECT_NEAR(lo.x, -0.5f, 1e-5);
    EXPECT_NEAR(hi.x, 0.5f, 1e-5);
    EXPECT_NEAR(lo.y, -0.5f, 1e-5);
    EXPECT_NEAR(hi.y, 0.5f, 1e-5);
    for (std::size_t i = 0; i < g.indices.size(); i += 3) {
      // These stop the test before an index past the end is used to read a vertex just below.
      ASSERT_LT(g.indices[i], g.vertices.size());
      ASSERT_LT(g.indices[i + 1], g.vertices.size());
      ASSERT_LT(g.indices[i + 2], g.vertices.size());
      const MeshVertex &a = g.vertices[g.indices[i]], &b = g.vertices[g.indices[i + 1]],
                       &c = g.vertices[g.indices[i + 2]];
      Vec3 cross = Vec3::Cross(b.position - a.position, c.position - a.position);
      ASSERT_GT(cross.Length(), 1e-7f) << "degenerate triangle " << i / 3;
      // The left-handed world turns GL's counter-clockwise front faces into this sign.
      EXPECT_LT(Vec3::Dot(cross, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3;
    }
  }
}

TEST(MeshGeometryTest, CupIsOpenAtTheTopAndTheFrontAndClosedBelowAndBehind) {
  MeshGeometry g = MeshGeometry::Build(MeshKind::Cup);
  const float floorTop = -0.5f + MeshGeometry::CUP_FLOOR;
  const float backFront = 0.5f - MeshGeometry::CUP_BACK;
  // A ball dropping in at the middle falls freely down to the floor...
  EXPECT_FALSE(SegmentHits(g, {0, 0.6f, 0}, {0, floorTop + 0.01f, 0}));
  // The two segments end 0.01 above and 0.01 below floorTop, so together they pin the floor's
  // surface to that height.
  EXPECT_TRUE(SegmentHits(g, {0, 0.6f, 0}, {0, floorTop - 0.01f, 0}));
  // ...and stays in sight from the camera in front, with the back wall behind it.
  EXPECT_FALSE(SegmentHits(g, {0, 0, -0.6f}, {0, 0, backFront - 0.01f}));
  EXPECT_TRUE(SegmentHits(g, {0, 0, -0.6f}, {0, 0, backFront + 0.01f}));
  // The side walls stop it sideways.
  EXPECT_TRUE(SegmentHits(g, {0, 0, 0}, {-0.6f, 0, 0}));
  EXPECT_TRUE(SegmentHits(g, {0, 0, 0}, {0.6f, 0, 0}));
}

TEST(MeshGeometryTest, CupInsideIsShadedDarkerThanItsOutside) {
  MeshGeometry g = MeshGeometry::Build(MeshKind::Cup);
  // Each starts at a value that fails its check, so a cup with no matching vertices cannot pass.
  float insideBack = 1, outsideFront = 0;
  for (const MeshVertex& v : g.vertices) {
    bool facesCamera = v.normal.z < -0.5f;
    if (facesCamera && std::fabs(v.position.z - (0.5f - MeshGeometry::CUP_BACK)) < 1e-5f)
      insideBack = std::min(insideBack, v.occlusion);
    if (facesCamera && std::fabs(v.position.z + 0.5f) < 1e-5f)
      outsideFront = std::max(outsideFront, v.occlusion);
  }
  EXPECT_LT(insideBack, 0.8f);
  EXPECT_EQ(outsideFront, 1.0f);
}
