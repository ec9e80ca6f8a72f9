/*
 * Keeps the canvas's rectangle covering the screen. OnCreated lays it out once, and OnFrame
 * repeats that only when the screen size differs from the one ApplyLayout last recorded.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::OnCreated() { ApplyLayout(); }

void Canvas::OnFrame() {
  if (laidOutWidth_ != Screen::Width() || laidOutHeight_ != Screen::Height()) ApplyLayout();
}

void Canvas::ApplyLayout() {
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  laidOutWidth_ = Screen::Width();
  laidOutHeight_ = Screen::Height();
  auto* scaler = GetComponent<CanvasScaler>();
  scaleFactor_ = scaler ? scaler->ScaleFactor(w, h) : 1.0f;
  auto* rt = dynamic_cast<RectTransform*>(&GetTransform());
  if (!rt) return;
  // Screen space: the canvas covers the screen, so a world position on it is a pixel position.
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  // Size times scale gives the screen again: 1080 pixels at a factor of 0.5 make a rectangle 2160
  // units wide.
  rt->SetSizeDelta({w / scaleFactor_, h / scaleFactor_});
  // Dividing by the parent's scale cancels it, so one canvas unit covers scaleFactor_ pixels under
  // a scaled parent too.
  Vec3 parentScale = rt->Parent() ? rt->Parent()->LossyScale() : Vec3::One();
  auto div = [](float a, float b) { return b != 0 ? a / b : a; };
  rt->SetLocalScale(
      {div(scaleFactor_, parentScale.x), div(scaleFactor_, parentScale.y), div(1, parentScale.z)});
  rt->SetRotation(Quat::Identity());
  rt->SetPosition({w * 0.5f, h * 0.5f, 0});
}

}  // namespace engine
