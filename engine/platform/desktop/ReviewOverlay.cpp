#include "engine/platform/desktop/ReviewOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

RectTransform& RectOf(GameObject& g) { return static_cast<RectTransform&>(g.GetTransform()); }

GameObject& Child(GameObject& parent, const char* name, Vec2 position, Vec2 size) {
  GameObject& g = GameObject::Create<RectTransform>(name, &parent.GetTransform());
  RectOf(g).SetSizeDelta(size);
  RectOf(g).SetAnchoredPosition(position);
  return g;
}

Text& Caption(GameObject& parent, const char* name, const char* text, float y, float height, float fontSize,
              Rgba color) {
  Text& t = Child(parent, name, {0, y}, {400, height}).AddComponent<Text>();
  t.SetText(text);
  t.fontSize = fontSize;
  t.color = color;
  t.raycastTarget = false;
  return t;
}

}  // namespace

ReviewOverlay& ReviewOverlay::Show(ReviewOperation launch) {
  GameObject& root = GameObject::Create<RectTransform>("ReviewOverlay");
  RectOf(root).Stretch();
  // The scaler first: the canvas reads it when it is added.
  root.AddComponent<CanvasScaler>().referenceResolution = {540, 960};
  root.AddComponent<Canvas>().sortingOrder = SORTING_ORDER;

  // The dimmed screen takes every touch, as a phone's sheet keeps them from the game below.
  GameObject& dim = GameObject::Create<RectTransform>("Dim", &root.GetTransform());
  RectOf(dim).Stretch();
  dim.AddComponent<Image>().color = {0, 0, 0, 0.45f};

  GameObject& card = Child(root, "Card", {0, 0}, {440, 250});
  Image& face = card.AddComponent<Image>();
  face.color = {0.98f, 0.97f, 0.94f, 1};
  face.raycastTarget = false;
  Caption(card, "Title", TITLE, 70, 56, 36, {0.16f, 0.17f, 0.22f, 1});
  Caption(card, "Stars", "\u2605\u2605\u2605\u2605\u2605", 0, 64, 48, {0.97f, 0.71f, 0.11f, 1});
  Caption(card, "Note", "A phone shows its store's review sheet here.", -78, 30, 18, {0.45f, 0.46f, 0.5f, 1});

  ReviewOverlay& overlay = root.AddComponent<ReviewOverlay>();
  overlay.launch_ = std::move(launch);
  return overlay;
}

void ReviewOverlay::Close() {
  launch_.Complete(ReviewErrorCode::NoError);
  if (!GetGameObject().IsDestroying()) Destroy(GetGameObject());
}

// Counted from the first frame it is up, on the real-time clock: a paused game still sees it go.
void ReviewOverlay::OnStart() { closeAt_ = Time::Realtime() + SHOW_SECONDS; }

void ReviewOverlay::OnFrame() {
  if (Time::Realtime() >= closeAt_) Close();
}

void ReviewOverlay::OnDestroyed() { launch_.Complete(ReviewErrorCode::NoError); }

void ReviewOverlay::OnPointerClick(const PointerEventData&) { Close(); }

}  // namespace engine
