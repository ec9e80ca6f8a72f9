// View templates under "UI/Views/".
#include <memory>

#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GuardInputView.h"

namespace content {

namespace {

/// The parts every view template shares: a screen canvas at `sortingOrder`, its scaler and group.
template <class TView>
TView& MakeViewRoot(engine::GameObject& root, int sortingOrder) {
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = sortingOrder;
  root.AddComponent<engine::CanvasScaler>();
  auto& group = root.AddComponent<engine::CanvasGroup>();
  auto& view = root.AddComponent<TView>();
  view.canvas = &canvas;
  view.canvasGroup = &group;
  return view;
}

void Register(const std::string& name, engine::Template::Builder build) {
  engine::Resources::Register<engine::Template>(
      "UI/Views/" + name, engine::Template::Make<engine::RectTransform>(name, std::move(build)));
}

}  // namespace

void RegisterViewTemplates() {
  // Above every view but the fade cover and the loading view: while active it takes every touch.
  Register("GuardInputView", [](engine::GameObject& root) { MakeViewRoot<GuardInputView>(root, 15000); });
}

}  // namespace content
