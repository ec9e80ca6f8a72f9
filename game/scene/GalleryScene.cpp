#include "game/scene/GalleryScene.h"

#include <memory>
#include <string>
#include <utility>

#include "game/ads/AppReviewManager.h"
#include "game/ui/ButtonAction.h"
#include "game/ui/GalleryView.h"
#include "game/ui/LoadingView.h"
#include "game/ui/PopupView.h"
#include "game/ui/SettingsView.h"
#include "game/ui/TextRowData.h"
#include "game/ui/ToastView.h"
#include "game/ui/UIViewManager.h"

const std::vector<const char*> GalleryScene::MESSAGES = {"Saved", "Stage 3 unlocked", "Hello!", "Nice shot",
                                                         "Try again"};
const std::vector<engine::Rgba> GalleryScene::MESSAGE_COLORS = {
    {1.0f, 1.0f, 1.0f, 1}, {1.0f, 0.55f, 0.5f, 1}, {0.6f, 0.95f, 0.5f, 1}, {0.6f, 0.75f, 1.0f, 1}};

namespace {

constexpr engine::Rgba ROW_LIGHT{1, 1, 1, 1};
constexpr engine::Rgba ROW_SHADED{0.90f, 0.93f, 0.98f, 1};

/// Gives a gallery button its action: the sound of a confirming button, the usual interval.
void Wire(const engine::Ref<CustomButton>& button, std::function<void()> action) {
  if (CustomButton* b = button.Get())
    b->onClickAction =
        std::make_shared<ButtonAction>(std::move(action), ButtonSE::OK, ButtonAction::DEFAULT_INTERVAL);
}

void Say(const engine::Ref<ToastView>& toast, const std::string& message, engine::Rgba color) {
  if (ToastView* view = toast.Get()) view->ShowMessage(message, color);
}

}  // namespace

engine::Task GalleryScene::OnEnter() {
  UIViewManager& views = UIViewManager::Instance();
  gallery = views.AddView<GalleryView>("GalleryView", true);
  toast = views.AddView<ToastView>("ToastView", true);
  loading = views.AddView<LoadingView>("LoadingView", true);
  popup = views.AddView<PopupView>("PopupView", true);
  settings = views.AddView<SettingsView>("SettingsView", true);
  if (!gallery) co_return;  // its template is missing: the registry has said so
  if (toast) toast->Init();

  // The buttons go with their views at the next scene change, before this scene does, so their
  // actions may use it; what may run later (the review's answer) keeps only references.
  engine::Ref<ToastView> say = toast;
  Wire(gallery->toastButton, [this] {
    const int n = messageCount++;
    Say(toast, MESSAGES[n % MESSAGES.size()], MESSAGE_COLORS[n % MESSAGE_COLORS.size()]);
  });
  // The star form ignores the colour it is given: red here, white on screen; below one star it
  // shows an empty capsule.
  Wire(gallery->starsButton, [this] {
    if (ToastView* view = toast.Get())
      view->ShowMessage((starCount++ % 4 + 1) % 4, MESSAGE_COLORS[1]);  // +1, +2, +3, then none
  });
  Wire(gallery->loadingButton, [this] { ToggleLoading(); });
  Wire(gallery->reviewButton, [say] {
    Kestrel::AppReviewManager::Instance().RequestReviewInApp(
        [say] { Say(say, "Thanks for rating!", MESSAGE_COLORS[2]); });
  });
  Wire(gallery->popupLargeButton, [this] { OpenPopup(true); });
  Wire(gallery->popupSmallButton, [this] { OpenPopup(false); });
  if (settings) {
    settings->Init([say] { Say(say, "Licenses", MESSAGE_COLORS[0]); },
                   [say] { Say(say, "Privacy policy", MESSAGE_COLORS[0]); });
    settings->InitSound(true, [say](bool on) { Say(say, on ? "Sound on" : "Sound off", MESSAGE_COLORS[0]); });
  }
  engine::Ref<SettingsView> settingsView = settings;
  Wire(gallery->settingsButton, [settingsView] {
    if (SettingsView* view = settingsView.Get()) view->Open();
  });
  engine::Ref<TextRowList> list = gallery->list;
  Wire(gallery->listTopButton, [list] {
    if (TextRowList* l = list.Get()) l->SetTop();
  });

  if (TextRowList* l = gallery->list.Get()) {
    std::vector<TextRowData> rows;
    rows.reserve(ROW_COUNT);
    for (int i = 1; i <= ROW_COUNT; ++i)
      rows.emplace_back("Row " + std::to_string(i), engine::Vec2{0, ROW_HEIGHT},
                        i % 2 ? ROW_LIGHT : ROW_SHADED);
    l->Init(std::move(rows), gallery->rowTemplate);
  }
}

void GalleryScene::ToggleLoading() {
  LoadingView* view = loading.Get();
  if (!view) return;
  const bool run = !view->loadingSpinner->isPlay;
  if (run) {
    view->Play();
  } else {
    view->Stop();
  }
  if (UIText* caption = gallery ? gallery->loadingCaption.Get() : nullptr)
    caption->SetText(run ? "Stop loading" : "Loading");
}

void GalleryScene::OpenPopup(bool large) {
  PopupView* view = popup.Get();
  if (!view) return;
  engine::Ref<ToastView> say = toast;
  if (large) {
    // As much as the large frame holds: the popup's text does not scroll past its frame.
    std::string content = "Room for a longer message:\n";
    for (int i = 1; i <= 10; ++i) content += "\nLine " + std::to_string(i) + " of the message";
    view->Init(
        "Large popup", content, [say] { Say(say, "OK", MESSAGE_COLORS[2]); },
        [say] { Say(say, "Cancel", MESSAGE_COLORS[1]); });
    view->SetLargeMode();
  } else {
    view->Init(
        "Small popup", "Start over from stage 1?", [say] { Say(say, "OK", MESSAGE_COLORS[2]); },
        [say] { Say(say, "Cancel", MESSAGE_COLORS[1]); });
    view->SetSmallMode();
  }
  view->Open();
}
