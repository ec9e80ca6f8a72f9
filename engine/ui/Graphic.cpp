/*
 * Draws a flat rectangle and tests points against it, both from the same corners. GetScreenQuad
 * reorders them for UiImage, and without a rect transform nothing is drawn or hit.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return dynamic_cast<RectTransform*>(&GetTransform()); }

bool Graphic::GetScreenQuad(ScreenQuad& out) const {
  RectTransform* rt = GetRectTransform();
  if (!rt) return false;
  Vec3 w[4];
  rt->GetWorldCorners(w);  // bottom-left, top-left, top-right, bottom-right
  out = {Vec2{w[0].x, w[0].y}, Vec2{w[3].x, w[3].y}, Vec2{w[2].x, w[2].y}, Vec2{w[1].x, w[1].y}};
  return true;
}

Rgba Graphic::DrawColor(float alpha) const {
  Rgba c = color * tint_;
  c.a *= alpha;
  return c;
}

void Graphic::FillMesh(UiDrawList& out) const {
  Rgba c = DrawColor(out.Alpha());
  // A fully transparent graphic adds no image, yet Raycast can still hit it.
  if (c.a <= 0) return;
  ScreenQuad quad;
  if (!GetScreenQuad(quad)) return;
  UiImage& image = out.AddImage();
  image.corners = quad;
  image.color = c;
}

bool Graphic::Raycast(Vec2 p) const {
  ScreenQuad q;
  if (!GetScreenQuad(q)) return false;
  // Solve p = q0 + u * (q1 - q0) + v * (q3 - q0): works for rotated and scaled rectangles too.
  Vec2 ex = q[1] - q[0], ey = q[3] - q[0], d = p - q[0];
  // With edges (4, 0) and (0, 2) from the origin this is 8; the point (1, 1) gives u = 0.25 and v
  // = 0.5, inside.
  float det = ex.x * ey.y - ex.y * ey.x;
  // Zero means the rectangle has collapsed to a line or a point, which cannot be divided by.
  if (det == 0) return false;
  float u = (d.x * ey.y - d.y * ey.x) / det;
  float v = (ex.x * d.y - ex.y * d.x) / det;
  return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

}  // namespace engine
