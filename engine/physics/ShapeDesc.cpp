/*
 * Factories that tag a shape with its type and fill in only the matching fields; the rest keep
 * their defaults, so Sphere(2) still has half extents of 0.5. No values are checked here.
 */
#include "engine/physics/ShapeDesc.h"

#include <utility>

namespace engine {

ShapeDesc ShapeDesc::Sphere(float radius) {
  ShapeDesc s;
  s.type = ShapeType::Sphere;
  s.radius = radius;
  return s;
}

ShapeDesc ShapeDesc::Box(Vec3 halfExtents) {
  ShapeDesc s;
  s.type = ShapeType::Box;
  s.halfExtents = halfExtents;
  return s;
}

ShapeDesc ShapeDesc::Compound(std::vector<CompoundBox> boxes) {
  ShapeDesc s;
  s.type = ShapeType::Compound;
  // Taken by value and moved, so a caller's temporary vector is not copied.
  s.boxes = std::move(boxes);
  return s;
}

ShapeDesc ShapeDesc::TriangleMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
  ShapeDesc s;
  s.type = ShapeType::TriangleMesh;
  s.vertices = std::move(vertices);
  s.indices = std::move(indices);
  return s;
}

}  // namespace engine
