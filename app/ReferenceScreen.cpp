#include "app/ReferenceScreen.h"

#include <cfloat>
#include <cmath>

namespace app {

namespace {

// In double, a float times a screen size is exact and the division rounds once: scaling by n/n
// gives back the very float. Far off-screen values stay within a float's range.
float Scale(float v, int to, int from) {
  const double scaled = static_cast<double>(v) * to / from;
  return static_cast<float>(std::fabs(scaled) > FLT_MAX ? std::copysign(double{FLT_MAX}, scaled) : scaled);
}

}  // namespace

engine::Vec2 ReferenceScreen::FromScreen(engine::Vec2 p, int width, int height) {
  return {Scale(p.x, WIDTH, width), Scale(p.y, HEIGHT, height)};
}

engine::Vec2 ReferenceScreen::ToScreen(engine::Vec2 p, int width, int height) {
  return {Scale(p.x, width, WIDTH), Scale(p.y, height, HEIGHT)};
}

}  // namespace app
