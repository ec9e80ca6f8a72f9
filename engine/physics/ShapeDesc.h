// Collision shape of a body: sphere, box, compound of boxes (open goal cups) or triangle mesh.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

enum class ShapeType { Sphere, Box, Compound, TriangleMesh };

/// One box of a compound shape, placed relative to the body.
struct CompoundBox {
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};
  Vec3 position;
  Quat rotation;
};

struct ShapeDesc {
  ShapeType type = ShapeType::Sphere;
  /// Sphere radius in metres, > 0.
  float radius = 0.5f;
  /// Box half extents in metres, each > 0.
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};
  /// Compound children, at least one.
  std::vector<CompoundBox> boxes;
  /// Triangle mesh vertices in body space; only static or kinematic bodies may use a mesh.
  std::vector<Vec3> vertices;
  /// Three vertex indices per triangle.
  std::vector<uint32_t> indices;

  static ShapeDesc Sphere(float radius);
  static ShapeDesc Box(Vec3 halfExtents);
  static ShapeDesc Compound(std::vector<CompoundBox> boxes);
  static ShapeDesc TriangleMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
};

}  // namespace engine
