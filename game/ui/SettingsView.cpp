/*
 * Connects the panel's buttons and sound switch to callbacks from its owner, and shows or hides
 * the panel through Show.
 */
#include "game/ui/SettingsView.h"

#include <memory>
#include <utility>

void SettingsView::OnCreate() {
  UIView::OnCreate();
  Show(false);
}

void SettingsView::Init(std::function<void()> onLicense, std::function<void()> onPrivacy) {
  // The action stays on the button and runs later, so it holds a Ref and checks it at each push.
  engine::Ref<SettingsView> self = this;
  closeButton->onClickAction = std::make_shared<ButtonAction>(
      [self] {
        if (SettingsView* view = self.Get()) view->Show(false);
      },
      ButtonSE::OK, ButtonAction::DEFAULT_INTERVAL);
  licenseButton->onClickAction =
      std::make_shared<ButtonAction>(std::move(onLicense), ButtonSE::OK, ButtonAction::DEFAULT_INTERVAL);
  privacyButton->onClickAction =
      std::make_shared<ButtonAction>(std::move(onPrivacy), ButtonSE::OK, ButtonAction::DEFAULT_INTERVAL);
  canvasGroup->alpha = 0;
}

void SettingsView::Open() { Show(true); }

void SettingsView::InitSound(bool on, std::function<void(bool on)> onChange) {
  Switch* sound = soundSwitch.Get();
  if (!sound) return;
  // The on and off actions share one callback through this pointer; an empty one is skipped at the
  // push.
  auto change = std::make_shared<std::function<void(bool)>>(std::move(onChange));
  sound->Init(
      on,
      [change] {
        if (*change) (*change)(true);
      },
      [change] {
        if (*change) (*change)(false);
      });
}
