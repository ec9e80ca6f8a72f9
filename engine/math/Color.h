// RGBA float colour, components 0..1.
#pragma once

namespace engine {

// Holds a colour as four plain floats that nothing here clamps. The default is opaque white, the
// neutral value for the component-wise product, which scales alpha along with r, g and b.
struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Rgba() = default;
  constexpr Rgba(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Rgba White() { return {1, 1, 1, 1}; }
  static constexpr Rgba Black() { return {0, 0, 0, 1}; }
  static constexpr Rgba Clear() { return {0, 0, 0, 0}; }
  constexpr Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Rgba operator*(const Rgba& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Rgba&) const = default;
};

}  // namespace engine
