// The built-in unit meshes as vertex and index lists, ready for any back end to upload. Spheres
// have none: back ends draw them as exact spheres, which costs far less than fine meshes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/RenderFrame.h"

namespace engine {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;          ///< unit, outward
  float occlusion = 1;  ///< 1 open to the light, lower on faces inside a cup
};

struct MeshGeometry {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  ///< triangles

  /// Wall thicknesses of the cup as fractions of its unit size (the collider should match).
  static constexpr float CUP_WALL = 0.12f;  ///< side walls, along x
  static constexpr float CUP_FLOOR = 0.2f;  ///< floor, along y
  static constexpr float CUP_BACK = 0.15f;  ///< back wall, along z

  /// Triangles wind counter-clockwise when seen from the side their normal points to, once the
  /// world's left-handed z is flipped into GL eye space (GL's default front face). Throws
  /// std::invalid_argument for MeshKind::Sphere.
  static MeshGeometry Build(MeshKind kind);
};

}  // namespace engine
