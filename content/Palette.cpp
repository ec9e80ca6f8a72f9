/*
 * Turns a ColorType into its flat colour or its shared material, so balls, goals and gauges of one
 * colour match.
 */
#include "content/Palette.h"

#include "engine/render/RenderFrame.h"

namespace content {

engine::Rgba ColorOf(ColorType type) {
  switch (type) {
    case ColorType::Red:
      return RED;
    case ColorType::Green:
      return GREEN;
    case ColorType::Blue:
      return BLUE;
  }
  // Reached only by a value outside the three colours; MaterialOf answers the same case with red
  // instead.
  return BLOCK_GREY;
}

namespace {
std::shared_ptr<engine::Material> Make(const char* name, engine::Rgba color, int pattern) {
  auto m = std::make_shared<engine::Material>();
  m->name = name;
  m->color = color;
  m->pattern = pattern;
  return m;
}
}  // namespace

// The first call builds all three materials, whichever colour it asks for. Callers share the
// object, so editing one ball's material would recolour its goal as well.
std::shared_ptr<engine::Material> MaterialOf(ColorType type) {
  // One material per colour for the whole run, shared by reference like an editor asset.
  static const auto red = Make("Red", RED, engine::MeshPattern::Ring);
  static const auto green = Make("Green", GREEN, engine::MeshPattern::Stripes);
  static const auto blue = Make("Blue", BLUE, engine::MeshPattern::Dots);
  switch (type) {
    case ColorType::Red:
      return red;
    case ColorType::Green:
      return green;
    case ColorType::Blue:
      return blue;
  }
  return red;
}

std::shared_ptr<engine::Material> BlockMaterial() {
  static const auto block = Make("Block", BLOCK_GREY, engine::MeshPattern::None);
  return block;
}

}  // namespace content
