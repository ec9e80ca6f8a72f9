// ViewParts: the building blocks of view templates: the view root, placed children, pictures, texts and
// buttons, in canvas units of the 1080x1920 reference (the scaler's default; an example: content/README.md).
#pragma once

#include <memory>
#include <string>

#include "content/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/CustomButton.h"
#include "game/ui/UIText.h"

namespace content {

/// Where a child sits in its parent: its `pivot` point is put `position` canvas units away from
/// the parent's `anchor` point (both as fractions, (0, 0) the lower-left corner), `size` big.
/// A `stretch` child fills its parent instead, less `inset` canvas units on every side and
/// `left`, `bottom`, `right`, `top` more on each (it grows and shrinks with the parent).
struct Place {
  engine::Vec2 anchor{0.5f, 0.5f};
  engine::Vec2 pivot{0.5f, 0.5f};
  engine::Vec2 position{};
  engine::Vec2 size{100, 100};
  bool stretch = false;
  float inset = 0;
  float left = 0, bottom = 0, right = 0, top = 0;
};

/// How a text looks; sizes are canvas units (line height basis).
struct TextLook {
  float fontSize = 48;
  engine::Rgba color = engine::Rgba::White();
  engine::TextAlign align = engine::TextAlign::MiddleCenter;
  bool bold = false;
};

/// How a button looks: a tinted face picture and a caption over it.
struct ButtonLook {
  std::string face = "Pictures/Button";  ///< resource path of the face picture
  engine::Rgba faceColor = engine::Rgba::White();
  std::string caption{};  ///< empty: no caption object
  TextLook captionLook{.fontSize = 64, .color = INK, .bold = true};
};

/// A made button: its component, its face and its caption (null without one).
struct MadeButton {
  CustomButton& button;
  engine::Image& face;
  UIText* caption;
};

/// The parts every view template shares on `root`: a stretched rectangle, a screen canvas at
/// `sortingOrder`, the scaler (1080x1920 reference), the group, and the view wired to them.
template <class TView>
TView& MakeViewRoot(engine::GameObject& root, int sortingOrder);

/// The rect transform of a UI object (made with one, as every object of a view template is).
engine::RectTransform& Rect(engine::GameObject& g);
/// Puts a rect transform where `place` says.
void Apply(engine::RectTransform& rect, const Place& place);
/// A new child with a rect transform, placed.
engine::GameObject& MakeChild(engine::GameObject& parent, const std::string& name, const Place& place);

/// A picture by resource path ("Pictures/Button" is assets/Pictures/Button.png).
std::shared_ptr<const engine::Sprite> Picture(const std::string& path);
/// A child image filling its parent, in a solid colour; like any image it is a touch target, so
/// a backdrop stops taps from reaching what lies beneath.
engine::Image& FullScreenImage(engine::GameObject& parent, const std::string& name, engine::Rgba color);
/// A placed child image: the picture at `path` tinted by `color`, or a solid colour when `path`
/// is empty; not a touch target.
engine::Image& MakeImage(engine::GameObject& parent, const std::string& name, const Place& place,
                         const std::string& path, engine::Rgba color = engine::Rgba::White());
/// A placed child text; not a touch target, so it never steals a tap from what lies beneath.
UIText& MakeText(engine::GameObject& parent, const std::string& name, const Place& place, std::string text,
                 const TextLook& look = {});
/// A placed child button: the face image is its touch target and tinted by its press states, the
/// caption (a UIText child named "Caption") fills it. The button has no action until its view's
/// Init gives it one.
MadeButton MakeButton(engine::GameObject& parent, const std::string& name, const Place& place,
                      const ButtonLook& look = {});

/// The parts of a scrolling window: the viewport ("List") from `bottom` to `top` (canvas units
/// from the screen's bottom), `width` wide, in `color`, with its content ("Rows") and vertical
/// scroll view. The rows overflow the window by a row or so (the UI does not clip): what is made
/// after it in the page's colour covers that.
struct Window {
  engine::GameObject& viewport;
  engine::RectTransform& rows;
  engine::ScrollRect& scroll;
};
Window MakeWindow(engine::GameObject& root, float bottom, float top, float width, engine::Rgba color);
/// A recycling list on `window`'s viewport, bound to its scroll view and rows, two rows to
/// spare. Added after the scroll view: each frame it binds to where the scroll has just put them.
template <class TList>
TList& AddList(const Window& window) {
  auto& list = window.viewport.AddComponent<TList>();
  list.scrollRect = &window.scroll;
  list.viewportRectTransform = &Rect(window.viewport);
  list.listContainer = &window.rows;
  list.itemSaftyNum = 2;
  return list;
}

/// Registers a view template at "UI/Views/<name>", its root made with a rect transform.
void Register(const std::string& name, engine::Template::Builder build);

template <class TView>
TView& MakeViewRoot(engine::GameObject& root, int sortingOrder) {
  Rect(root).Stretch();
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = sortingOrder;
  root.AddComponent<engine::CanvasScaler>();
  auto& group = root.AddComponent<engine::CanvasGroup>();
  auto& view = root.AddComponent<TView>();
  view.canvas = &canvas;
  view.canvasGroup = &group;
  return view;
}

}  // namespace content
