// View templates under "UI/Views/".
#include <memory>

#include "content/Content.h"
#include "content/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/FadeView.h"
#include "game/ui/FlipImage.h"
#include "game/ui/GuardInputView.h"
#include "game/ui/LogoSpin.h"
#include "game/ui/UIViewSortOrder.h"

namespace content {

namespace {

/// The parts every view template shares: a screen canvas at `sortingOrder`, its scaler and group.
template <class TView>
TView& MakeViewRoot(engine::GameObject& root, int sortingOrder) {
  static_cast<engine::RectTransform&>(root.GetTransform()).Stretch();
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = sortingOrder;
  root.AddComponent<engine::CanvasScaler>();
  auto& group = root.AddComponent<engine::CanvasGroup>();
  auto& view = root.AddComponent<TView>();
  view.canvas = &canvas;
  view.canvasGroup = &group;
  return view;
}

engine::RectTransform& Rect(engine::GameObject& g) {
  return static_cast<engine::RectTransform&>(g.GetTransform());
}

/// A child image filling its parent.
engine::Image& FullScreenImage(engine::GameObject& parent, const char* name, engine::Rgba color) {
  auto& g = engine::GameObject::Create<engine::RectTransform>(name, &parent.GetTransform());
  Rect(g).Stretch();
  auto& image = g.AddComponent<engine::Image>();
  image.color = color;
  return image;
}

std::shared_ptr<const engine::Sprite> Picture(const char* path) {
  auto s = std::make_shared<engine::Sprite>();
  s->path = path;
  return s;
}

void Register(const std::string& name, engine::Template::Builder build) {
  engine::Resources::Register<engine::Template>(
      "UI/Views/" + name, engine::Template::Make<engine::RectTransform>(name, std::move(build)));
}

}  // namespace

void RegisterViewTemplates() {
  // Above every view but the fade cover and the loading view; while active it takes every
  // touch. It draws nothing: a clear image is its touch target.
  Register("GuardInputView", [](engine::GameObject& root) {
    MakeViewRoot<GuardInputView>(root, 15000);
    FullScreenImage(root, "Blocker", engine::Rgba::Clear()).raycastTarget = true;
  });

  // The cover of a scene change: a calm background and the turning logo. The template is
  // active, so the cover also hides the boot until the first scene's fade-in takes it down.
  Register("FadeView", [](engine::GameObject& root) {
    auto& view = MakeViewRoot<FadeView>(root, static_cast<int>(UIViewSortOrder::FADE_LAYER));
    view.fadeBg = &FullScreenImage(root, "FadeBg", {0.20f, 0.27f, 0.40f, 1});

    auto& logo = engine::GameObject::Create<engine::RectTransform>("Logo", &root.GetTransform());
    Rect(logo).SetSizeDelta({420, 420});
    // The spin first, so the flip reads the new angle in the same frame.
    logo.AddComponent<LogoSpin>().degreesPerSecond = 540;
    auto& image = logo.AddComponent<engine::Image>();
    image.raycastTarget = false;
    auto& flip = logo.AddComponent<FlipImage>();
    flip.frontSpriteList = {Picture("Pictures/LogoFace0"), Picture("Pictures/LogoFace1"),
                            Picture("Pictures/LogoFace2")};
    flip.backSprite = Picture("Pictures/LogoBack");
    view.flipImage = &flip;
  });
}

}  // namespace content
