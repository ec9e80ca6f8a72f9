#include "game/ui/UIView.h"

#include "engine/core/GameObject.h"
#include "game/stage/CameraManager.h"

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
  canvasGroup->alpha = flag ? 1.0f : 0.0f;
  canvasGroup->interactable = flag;
  canvasGroup->blocksRaycasts = flag;
}
