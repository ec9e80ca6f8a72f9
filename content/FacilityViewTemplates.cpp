// Templates of the toast and loading views, laid out on the 1080x1920 reference canvas.
#include <cmath>
#include <numbers>
#include <string>

#include "content/Content.h"
#include "content/Palette.h"
#include "content/ViewParts.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/LoadingView.h"
#include "game/ui/ToastView.h"
#include "game/ui/UIViewSortOrder.h"

namespace content {

namespace {

/// Messages that can be up at once.
constexpr int TOAST_POOL = 5;
/// Dots of the loading ring and the ring's radius, canvas units.
constexpr int RING_DOTS = 8;
constexpr float RING_RADIUS = 130;
constexpr float DOT_SIZE = 64;

}  // namespace

void RegisterFacilityViewTemplates() {
  // Dark capsules near the bottom edge, where a phone shows its own notices; they take no taps,
  // so a message never gets in the way of what lies beneath.
  Register("ToastView", [](engine::GameObject& root) {
    auto& view = MakeViewRoot<ToastView>(root, static_cast<int>(UIViewSortOrder::TIPS_LAYER));
    for (int i = 0; i < TOAST_POOL; ++i) {
      auto& item = MakeChild(root, "Toast" + std::to_string(i),
                             {.anchor = {0.5f, 0}, .position = ToastView::initPos, .size = {720, 112}});
      auto& toast = item.AddComponent<UIToast>();
      toast.rectTransform = &Rect(item);
      auto& group = item.AddComponent<engine::CanvasGroup>();
      group.alpha = 0;
      toast.canvasGroup = &group;
      toast.image = &MakeImage(item, "Back", {.stretch = true}, "Pictures/Pill", INK.WithAlpha(0.88f));
      toast.uiText = &MakeText(item, "Message", {.stretch = true, .left = 40, .right = 40}, "",
                               {.fontSize = 50, .color = PAPER, .bold = true});
      view.textList.push_back({.uiToast = &toast});
    }
  });

  // Over everything, the fade cover included: a light veil and, on a white plate in the middle,
  // the ring of dots; the head circles clockwise from the top.
  Register("LoadingView", [](engine::GameObject& root) {
    auto& view = MakeViewRoot<LoadingView>(root, static_cast<int>(UIViewSortOrder::LOADING_LAYER));
    auto& spinnerObject = MakeChild(root, "Spinner", {.stretch = true});
    auto& group = spinnerObject.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;
    group.interactable = false;
    auto& spinner = spinnerObject.AddComponent<LoadingSpinner>();
    spinner.canvasGroup = &group;
    // A touch target: it holds back taps while the spinner's group blocks them.
    FullScreenImage(spinnerObject, "Veil", VEIL.WithAlpha(0.3f));
    MakeImage(spinnerObject, "Plate", {.size = {420, 420}}, "Pictures/Dot", PAPER);
    engine::Ref<engine::Image>* dots[RING_DOTS] = {&spinner.image0, &spinner.image1, &spinner.image2,
                                                   &spinner.image3, &spinner.image4, &spinner.image5,
                                                   &spinner.image6, &spinner.image7};
    for (int i = 0; i < RING_DOTS; ++i) {
      const float angle = std::numbers::pi_v<float> / 2 - 2 * std::numbers::pi_v<float> * i / RING_DOTS;
      const engine::Vec2 at{RING_RADIUS * std::cos(angle), RING_RADIUS * std::sin(angle)};
      *dots[i] =
          &MakeImage(spinnerObject, "Dot" + std::to_string(i), {.position = at, .size = {DOT_SIZE, DOT_SIZE}},
                     "Pictures/Dot", spinner.inactiveColor);
    }
    view.loadingSpinner = &spinner;
  });
}

}  // namespace content
