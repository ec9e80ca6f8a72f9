// View templates under "UI/Views/".
#include "content/Content.h"
#include "content/Palette.h"
#include "content/ViewParts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/FadeView.h"
#include "game/ui/FlipImage.h"
#include "game/ui/GuardInputView.h"
#include "game/ui/LogoSpin.h"
#include "game/ui/UIRaycast.h"
#include "game/ui/UIViewSortOrder.h"

namespace content {

void RegisterViewTemplates() {
  // Above every view but the fade cover and the loading view; while active it takes every
  // touch and draws nothing.
  Register("GuardInputView", [](engine::GameObject& root) {
    MakeViewRoot<GuardInputView>(root, 15000);
    MakeChild(root, "Blocker", {.stretch = true}).AddComponent<UIRaycast>();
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
