/*
 * Gives views their shared base: canvas set-up, showing and hiding through the canvas group, and
 * button actions that end by removing the view. OnCreate assigns the camera that the render mode
 * chosen in OnFirstFrame draws with.
 */
#include "game/ui/UIView.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/stage/CameraManager.h"
#include "game/ui/UIViewManager.h"

void UIView::OnCreate() {
  canvasScaler = GetComponent<engine::CanvasScaler>();
  if (shouldScreenSpaceCamera) {
    canvas->worldCamera = Utils::CameraManager::Instance()->Camera();
  }
}

void UIView::OnFirstFrame() {
  canvas->renderMode = shouldScreenSpaceCamera ? engine::RenderMode::ScreenSpaceCamera
                                               : engine::RenderMode::ScreenSpaceOverlay;
}

void UIView::Show(bool flag) {
  // Only the canvas group changes; the view's object is not deactivated.
  canvasGroup->alpha = flag ? 1.0f : 0.0f;
  canvasGroup->interactable = flag;
  canvasGroup->blocksRaycasts = flag;
}

std::shared_ptr<ButtonAction> UIView::CreateActionWithClose(std::function<void()> action, ButtonSE se) {
  engine::Ref<UIView> self = this;
  return std::make_shared<ButtonAction>(
      [self, action = std::move(action)] {
        // An empty action is allowed and makes a plain close button.
        if (action) action();
        // The view may have gone with the action (or before the tap): nothing left to close.
        if (UIView* view = self.Get()) UIViewManager::Instance().RemoveView(view, false);
      },
      se, ButtonAction::DEFAULT_INTERVAL);
}
