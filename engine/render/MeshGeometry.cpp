#include "engine/render/MeshGeometry.h"

#include <stdexcept>

namespace engine {

namespace {

// In the left-handed world a triangle a, b, c is counter-clockwise on screen when
// Cross(b - a, c - a) points away from the viewer, i.e. against the outward normal.
void AddTriangle(MeshGeometry& g, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
  Vec3 pa = g.vertices[a].position, pb = g.vertices[b].position, pc = g.vertices[c].position;
  Vec3 n = g.vertices[a].normal + g.vertices[b].normal + g.vertices[c].normal;
  if (Vec3::Dot(Vec3::Cross(pb - pa, pc - pa), n) > 0) std::swap(b, c);
  g.indices.insert(g.indices.end(), {a, b, c});
}

void AddFace(MeshGeometry& g, Vec3 center, Vec3 normal, Vec3 halfU, Vec3 halfV, float occlusion) {
  auto base = static_cast<std::uint16_t>(g.vertices.size());
  g.vertices.push_back({center - halfU - halfV, normal, occlusion});
  g.vertices.push_back({center + halfU - halfV, normal, occlusion});
  g.vertices.push_back({center + halfU + halfV, normal, occlusion});
  g.vertices.push_back({center - halfU + halfV, normal, occlusion});
  AddTriangle(g, base, base + 1, base + 2);
  AddTriangle(g, base, base + 2, base + 3);
}

// An axis-aligned box from `lo` to `hi`; `inner` marks, per face (-x, +x, -y, +y, -z, +z),
// the faces that look into a cup and so get less light.
void AddBox(MeshGeometry& g, Vec3 lo, Vec3 hi, const bool (&inner)[6] = {}) {
  constexpr float INNER_OCCLUSION = 0.55f;
  Vec3 c = (lo + hi) * 0.5f;
  Vec3 h = (hi - lo) * 0.5f;
  Vec3 ex{h.x, 0, 0}, ey{0, h.y, 0}, ez{0, 0, h.z};
  auto occ = [&](int face) { return inner[face] ? INNER_OCCLUSION : 1.0f; };
  AddFace(g, c - ex, {-1, 0, 0}, ey, ez, occ(0));
  AddFace(g, c + ex, {1, 0, 0}, ey, ez, occ(1));
  AddFace(g, c - ey, {0, -1, 0}, ex, ez, occ(2));
  AddFace(g, c + ey, {0, 1, 0}, ex, ez, occ(3));
  AddFace(g, c - ez, {0, 0, -1}, ex, ey, occ(4));
  AddFace(g, c + ez, {0, 0, 1}, ex, ey, occ(5));
}

void BuildCup(MeshGeometry& g) {
  constexpr float W = MeshGeometry::CUP_WALL, F = MeshGeometry::CUP_FLOOR, B = MeshGeometry::CUP_BACK;
  // Floor: its top is the inside bottom of the cup.
  AddBox(g, {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f + F, 0.5f}, {false, false, false, true, false, false});
  // Side walls stand on the floor; their inner faces look into the cup, their tops are the rim.
  AddBox(g, {-0.5f, -0.5f + F, -0.5f}, {-0.5f + W, 0.5f, 0.5f}, {false, true, false, false, false, false});
  AddBox(g, {0.5f - W, -0.5f + F, -0.5f}, {0.5f, 0.5f, 0.5f}, {true, false, false, false, false, false});
  // The back wall closes the far side between the walls, so the inside reads against it.
  AddBox(g, {-0.5f + W, -0.5f + F, 0.5f - B}, {0.5f - W, 0.5f, 0.5f},
         {false, false, false, false, true, false});
}

}  // namespace

MeshGeometry MeshGeometry::Build(MeshKind kind) {
  MeshGeometry g;
  switch (kind) {
    case MeshKind::Sphere:
      throw std::invalid_argument("Spheres have no triangle mesh: back ends draw them as exact spheres.");
    case MeshKind::Box:
      AddBox(g, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
      break;
    case MeshKind::Cup:
      BuildCup(g);
      break;
    case MeshKind::Quad:
      AddFace(g, {0, 0, 0}, {0, 0, -1}, {0.5f, 0, 0}, {0, 0.5f, 0}, 1);
      break;
  }
  return g;
}

}  // namespace engine
