// Everything one drawn frame needs, as plain data: the components fill it, a back end draws it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec.h"

namespace engine {

/// Handle of a texture loaded by a back end; 0 means "none" (solid colour).
using TextureId = std::uint32_t;

/// The built-in meshes. Each is unit sized, centred on its origin, and placed by the instance's
/// model matrix (the scale gives its size in world units).
enum class MeshKind : std::uint8_t {
  Sphere,  ///< diameter 1, drawn as an exact sphere (of the largest axis scale, like its collider)
  Box,     ///< the cube [-0.5, 0.5]^3
  Cup,     ///< open-topped receptacle filling [-0.5, 0.5]^3: floor, two side walls, a back wall,
           ///< open at +y and at the front (-z) so balls inside stay visible; wall tops form the rim
  Quad,    ///< 1 x 1 in the xy plane, facing -z (towards the game camera), drawn from both sides
};
inline constexpr int MESH_KIND_COUNT = 4;

/// Colour-blind marks drawn procedurally over a mesh's colour (values of MeshInstance::pattern).
/// Spheres carry them on the face turned to the camera; boxes and cups across their front in
/// world-sized units, so a stretched goal keeps round dots.
struct MeshPattern {
  static constexpr int None = 0;
  static constexpr int Ring = 1;     ///< a circle outline
  static constexpr int Stripes = 2;  ///< vertical stripes
  static constexpr int Dots = 3;     ///< spots
  /// Chevrons pointing along the box's own +x (Right) or -x (Left) across its front: which way
  /// a tilted block sends what it catches. Boxes only.
  static constexpr int ChevronsRight = 4;
  static constexpr int ChevronsLeft = 5;
};

struct MeshInstance {
  Mat4 model;       ///< object to world; rotation and scale only, no shear
  Rgba color;       ///< meshes are meant to be opaque; alpha blends without sorting
  int pattern = 0;  ///< MeshPattern value
};

/// A camera-facing round soft spot, drawn after the meshes, depth tested, not depth writing.
struct Particle {
  Vec3 position;
  float size = 1;  ///< diameter in world units
  Rgba color;
};

struct TextRun {
  std::string text;  ///< UTF-8; '\n' starts a new line
  Rgba color;
  bool bold = false;
};

enum class TextAlign : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// Screen-pixel corners of a rectangle in its own order: bottom-left, bottom-right, top-right,
/// top-left. Any affine placement works (rotated, squashed, mirrored).
using ScreenQuad = std::array<Vec2, 4>;

struct UiImage {
  ScreenQuad corners;
  Rgba color;             ///< multiplies the texture; canvas-group opacity already in alpha
  TextureId texture = 0;  ///< 0: solid colour
  Rect uv{0, 0, 1, 1};    ///< part of the texture, origin at the picture's bottom left
  float fillAmount = 1;   ///< 0..1: the part drawn, from the left edge towards the right
};

struct UiText {
  ScreenQuad corners;
  Vec2 layoutSize;      ///< the rect's own size in pixels, in which fontSize is measured;
                        ///< (0, 0) takes the corners' edge lengths
  float fontSize = 32;  ///< pixels of layout space
  TextAlign align = TextAlign::MiddleCenter;
  std::vector<TextRun> runs;  ///< drawn in sequence, left to right; no wrapping
};

using UiItem = std::variant<UiImage, UiText>;

/// One canvas: its items are drawn in order, later ones on top.
struct UiCanvas {
  std::vector<UiItem> items;
};

/// View and projection in OpenGL conventions (see CameraProjection for building them from the
/// left-handed world camera).
struct RenderCamera {
  Mat4 view;
  Mat4 projection;
  Vec3 position;  ///< world position of the camera
};

struct DirectionalLight {
  Vec3 direction{0.3f, -0.75f, 0.6f};  ///< the way the light travels, world space
  Rgba color{0.75f, 0.75f, 0.72f, 1};
  Rgba ambient{0.42f, 0.43f, 0.47f, 1};
};

struct RenderFrame {
  int width = 0;  ///< viewport in pixels
  int height = 0;
  Rgba backgroundTop{0.2f, 0.25f, 0.35f, 1};  ///< vertical gradient behind everything
  Rgba backgroundBottom{0.08f, 0.1f, 0.15f, 1};
  RenderCamera camera;
  DirectionalLight light;
  std::array<std::vector<MeshInstance>, MESH_KIND_COUNT> meshes;  ///< indexed by MeshKind
  std::vector<Particle> particles;
  std::vector<UiCanvas> canvases;  ///< in sort order, first drawn first

  std::vector<MeshInstance>& Instances(MeshKind kind) { return meshes[static_cast<int>(kind)]; }
  const std::vector<MeshInstance>& Instances(MeshKind kind) const { return meshes[static_cast<int>(kind)]; }
  /// Empties the mesh and particle lists (keeping their capacity); the canvas list is left for
  /// the UI collector to resize and refill.
  void Clear();
};

}  // namespace engine
