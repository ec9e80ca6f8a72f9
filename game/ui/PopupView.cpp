/*
 * Init loads the texts and the two answers, and Open shows the popup. A tap runs the button's
 * action, which leads through OnOk or OnNo to Close, where the popup is hidden and the answer
 * runs. Close also puts the small height back, so large mode has to be chosen again for each
 * opening.
 */
#include "game/ui/PopupView.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"

void PopupView::OnCreate() {
  UIView::OnCreate();
  Show(false);
}

void PopupView::Init(std::string title, std::string content, std::function<void()> ok,
                     std::function<void()> no) {
  onOk = std::move(ok);
  onNo = std::move(no);
  // The actions hold this reference instead of a bare pointer, so one that outlives the popup does
  // nothing.
  engine::Ref<PopupView> self = this;
  okButton->onClickAction = std::make_shared<ButtonAction>(
      [self] {
        if (PopupView* view = self.Get()) view->OnOk();
      },
      ButtonSE::OK, ButtonAction::DEFAULT_INTERVAL);
  noButton->onClickAction = std::make_shared<ButtonAction>(
      [self] {
        if (PopupView* view = self.Get()) view->OnNo();
      },
      ButtonSE::Cancel, ButtonAction::DEFAULT_INTERVAL);
  titleText->SetText(std::move(title));
  contentText->SetText(std::move(content));
  // Overwrites captions left by an earlier question, so custom ones must be set after Init.
  // Whether the cancel button is shown is not reset here; ShowOkOnly stays in force until
  // ShowCancel.
  SetOkButtonText("OK");
  SetNoButtonText("Cancel");
  canvasGroup->alpha = 0;
}

void PopupView::SetOkButtonText(std::string text) { SetCaption(*okButton, std::move(text)); }

void PopupView::SetNoButtonText(std::string text) { SetCaption(*noButton, std::move(text)); }

void PopupView::SetCaption(CustomButton& button, std::string text) {
  // Hidden objects count: after ShowOkOnly the cancel button is inactive, and Init still names
  // it, so that it reads right when it is shown again.
  if (UIText* caption = button.GetGameObject().GetComponentInChildren<UIText>(true))
    caption->SetText(std::move(text));
}

void PopupView::ShowOkOnly() { noButton->GetGameObject().SetActive(false); }

void PopupView::ShowCancel() { noButton->GetGameObject().SetActive(true); }

void PopupView::SetLargeMode() { SetFrameHeight(LARGE_HEIGHT); }

void PopupView::SetSmallMode() { SetFrameHeight(SMALL_HEIGHT); }

void PopupView::SetFrameHeight(float height) {
  engine::Vec2 size = frameRt->SizeDelta();
  frameRt->SetSizeDelta({size.x, height});
}

void PopupView::Open() {
  scrollRect->SetVerticalNormalizedPosition(1);
  Show(true);
}

void PopupView::OnOk() { Close(onOk); }

void PopupView::OnNo() { Close(onNo); }

void PopupView::Close(const std::function<void()>& callback) {
  SetSmallMode();
  // Hiding comes before the answer: an answer that opens this popup again would otherwise have it
  // hidden straight away.
  Show(false);
  // A copy: the answer may Init this popup again for the next question.
  if (std::function<void()> answer = callback) answer();
}
