// The game's colours and shared materials: what the editor's material assets would hold.
#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "game/stage/ColorType.h"

namespace content {

// Red, green and blue of distinct lightness (green lightest, blue darkest), each with its own
// mark for colour-blind players: a ring, stripes, dots.
inline constexpr engine::Rgba RED{0.93f, 0.27f, 0.22f, 1};
inline constexpr engine::Rgba GREEN{0.42f, 0.84f, 0.33f, 1};
inline constexpr engine::Rgba BLUE{0.16f, 0.33f, 0.86f, 1};
inline constexpr engine::Rgba BLOCK_GREY{0.62f, 0.64f, 0.67f, 1};
// A held block glows warm, apart from every ball colour and from the sky.
inline constexpr engine::Rgba BLOCK_LIT{0.99f, 0.85f, 0.50f, 1};
// The puff of a ball in the wrong goal: pale grey, of no goal's colour.
inline constexpr engine::Rgba SMOKE{0.90f, 0.91f, 0.93f, 0.85f};
inline constexpr engine::Rgba INK{0.13f, 0.16f, 0.22f, 1};
inline constexpr engine::Rgba PAPER{0.96f, 0.97f, 0.98f, 1};
// The interface: a warm main button that stands out from the sky and from every ball colour,
// a cool plain button that reads on paper panels, and a dim veil behind panels.
inline constexpr engine::Rgba BUTTON_MAIN{0.99f, 0.76f, 0.24f, 1};
inline constexpr engine::Rgba BUTTON_PLAIN{0.83f, 0.88f, 0.95f, 1};
inline constexpr engine::Rgba VEIL{0.05f, 0.07f, 0.12f, 0.55f};

engine::Rgba ColorOf(ColorType type);
/// The material balls and goals of that colour share.
std::shared_ptr<engine::Material> MaterialOf(ColorType type);
std::shared_ptr<engine::Material> BlockMaterial();

}  // namespace content
