/*
 * Builds the object trees that view templates are made of. The makers of images, texts and buttons
 * go through MakeChild, which creates an object with a rect transform under its parent and has
 * Apply turn a Place into anchors, pivot, size and offset; they then add their components and set
 * the look. MakeWindow nests a row container in a viewport the same way, and Register files a
 * builder under the name its view is looked up by.
 */
#include "content/ViewParts.h"

#include <stdexcept>
#include <utility>

namespace content {

engine::RectTransform& Rect(engine::GameObject& g) {
  auto* rect = dynamic_cast<engine::RectTransform*>(&g.GetTransform());
  if (!rect) throw std::logic_error("View part '" + g.Name() + "' has no rect transform.");
  return *rect;
}

void Apply(engine::RectTransform& rect, const Place& place) {
  // A stretched place uses only the inset and the four side margins; its anchor, pivot, position
  // and size are ignored.
  if (place.stretch) {
    const float left = place.inset + place.left, right = place.inset + place.right;
    const float bottom = place.inset + place.bottom, top = place.inset + place.top;
    rect.Stretch();
    rect.SetPivot({0.5f, 0.5f});
    // With a centred pivot, both margins come off the size and the centre shifts by half their
    // difference. Inset 10 with left 20 gives margins 30 and 10: the width is the parent's less
    // 40, and the centre moves 10 to the right.
    rect.SetSizeDelta({-(left + right), -(bottom + top)});
    rect.SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
    return;
  }
  // Both anchors share one point, so the size delta is the full size, whatever the parent
  // measures.
  rect.SetAnchors(place.anchor, place.anchor);
  rect.SetPivot(place.pivot);
  rect.SetSizeDelta(place.size);
  rect.SetAnchoredPosition(place.position);
}

engine::GameObject& MakeChild(engine::GameObject& parent, const std::string& name, const Place& place) {
  auto& g = engine::GameObject::Create<engine::RectTransform>(name, &parent.GetTransform());
  Apply(Rect(g), place);
  return g;
}

std::shared_ptr<const engine::Sprite> Picture(const std::string& path) {
  // Each call makes a new sprite holding just the path, so equal paths still give separate
  // objects.
  auto s = std::make_shared<engine::Sprite>();
  s->path = path;
  return s;
}

engine::Image& FullScreenImage(engine::GameObject& parent, const std::string& name, engine::Rgba color) {
  auto& image = MakeChild(parent, name, {.stretch = true}).AddComponent<engine::Image>();
  image.color = color;
  return image;
}

engine::Image& MakeImage(engine::GameObject& parent, const std::string& name, const Place& place,
                         const std::string& path, engine::Rgba color) {
  auto& image = MakeChild(parent, name, place).AddComponent<engine::Image>();
  if (!path.empty()) image.SetSprite(Picture(path));
  image.color = color;
  image.raycastTarget = false;
  return image;
}

UIText& MakeText(engine::GameObject& parent, const std::string& name, const Place& place, std::string text,
                 const TextLook& look) {
  auto& t = MakeChild(parent, name, place).AddComponent<UIText>();
  t.SetText(std::move(text));
  t.fontSize = look.fontSize;
  t.color = look.color;
  t.alignment = look.align;
  t.bold = look.bold;
  t.raycastTarget = false;
  return t;
}

MadeButton MakeButton(engine::GameObject& parent, const std::string& name, const Place& place,
                      const ButtonLook& look) {
  engine::GameObject& g = MakeChild(parent, name, place);
  auto& face = g.AddComponent<engine::Image>();
  if (!look.face.empty()) face.SetSprite(Picture(look.face));
  face.color = look.faceColor;
  face.raycastTarget = true;
  auto& button = g.AddComponent<CustomButton>();
  button.targetGraphic = &face;
  UIText* caption = nullptr;
  if (!look.caption.empty())
    caption = &MakeText(g, "Caption", {.stretch = true}, look.caption, look.captionLook);
  return {button, face, caption};
}

Window MakeWindow(engine::GameObject& root, float bottom, float top, float width, engine::Rgba color) {
  // A wheel step moves a list by about a row and a half.
  constexpr float WHEEL_STEP = 200;
  // Anchor and pivot both sit on the lower edge, so bottom 200 and top 1500 give a window 1300
  // high starting 200 up.
  auto& viewport = MakeChild(
      root, "List",
      {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, bottom}, .size = {width, top - bottom}});
  // A touch target of its own, so that drags between the rows scroll too.
  viewport.AddComponent<engine::Image>().color = color;
  auto& container = MakeChild(viewport, "Rows", {});
  auto& rows = Rect(container);
  // Anchored along the viewport's top edge with the pivot there too, the rows keep the viewport's
  // width and grow downwards from a height of zero.
  rows.SetAnchors({0, 1}, {1, 1});
  rows.SetPivot({0.5f, 1});
  rows.SetSizeDelta({0, 0});
  rows.SetAnchoredPosition({0, 0});
  auto& scroll = viewport.AddComponent<engine::ScrollRect>();
  scroll.content = &rows;
  scroll.vertical = true;
  scroll.horizontal = false;
  scroll.scrollSensitivity = WHEEL_STEP;
  return {viewport, rows, scroll};
}

void Register(const std::string& name, engine::Template::Builder build) {
  engine::Resources::Register<engine::Template>(
      "UI/Views/" + name, engine::Template::Make<engine::RectTransform>(name, std::move(build)));
}

}  // namespace content
