/*
 * Builds the UI objects that simulated ads are made of: first a root with its canvas, then panels
 * and captions under it. Nothing is remembered here; the caller keeps the root and passes it to
 * TakeDown when the ad goes.
 */
#include "engine/platform/sim/SimAdCanvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Valid only for objects created with a RectTransform, as those here are; the static_cast does not
// check.
RectTransform& RectOf(GameObject& g) { return static_cast<RectTransform&>(g.GetTransform()); }
}  // namespace

GameObject& SimAdCanvas::MakeRoot(const char* name, int sortingOrder) {
  GameObject& root = GameObject::Create<RectTransform>(name);
  // The scaler before the canvas: the canvas reads it when it lays itself out on creation.
  auto& scaler = root.AddComponent<CanvasScaler>();
  scaler.referenceResolution = {540, 960};
  auto& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = sortingOrder;
  canvas.ApplyLayout();
  return root;
}

// The size is added to the span between the anchors: with anchors from 0 to 1 across, a width of 0
// fills the parent's width.
Image& SimAdCanvas::Panel(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                          Vec2 position, Vec2 size, Rgba color) {
  GameObject& g = GameObject::Create<RectTransform>(name, &parent.GetTransform());
  RectTransform& rect = RectOf(g);
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  auto& image = g.AddComponent<Image>();
  image.color = color;
  return image;
}

Text& SimAdCanvas::Caption(GameObject& parent, const char* name, std::string text, float fontSize,
                           Rgba color) {
  GameObject& g = GameObject::Create<RectTransform>(name, &parent.GetTransform());
  RectOf(g).Stretch();
  auto& caption = g.AddComponent<Text>();
  caption.fontSize = fontSize;
  caption.color = color;
  // Captions take no clicks, so these reach the panel behind.
  caption.raycastTarget = false;
  caption.SetText(std::move(text));
  return caption;
}

void SimAdCanvas::TakeDown(GameObject* root) {
  // Null and an object already being destroyed are passed over, so a repeated call does no harm.
  // The engine is tested before `root` is dereferenced, because an ad may outlive the engine and
  // its objects.
  if (root && Engine::CurrentOrNull() && !root->IsDestroying()) Destroy(root);
}

}  // namespace engine
