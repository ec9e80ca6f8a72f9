// The facilities' gallery on the shipped content, as `tridrop --gallery` opens it: its buttons
// tapped where a player sees them, its list scrolled by wheel, drag and fling.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/null/FakeReviewService.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/EventSystem.h"
#include "game/scene/GalleryScene.h"
#include "game/scene/GameSceneManager.h"
#include "game/scene/SubmitKey.h"
#include "game/ui/FadeView.h"
#include "game/ui/GalleryView.h"
#include "game/ui/LoadingView.h"
#include "game/ui/PopupView.h"
#include "game/ui/SettingsView.h"
#include "game/ui/ToastView.h"
#include "game/ui/UIViewManager.h"
#include "game/ui/UIViewSortOrder.h"
#include "tests/support/ContentHarness.h"

namespace {

using engine::PointerEvent;
using Strings = std::vector<std::string>;

/// A rectangle on the screen, in pixels.
struct Box {
  float left, bottom, right, top;
  engine::Vec2 Centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
  bool Overlaps(const Box& o) const {
    // The comparisons are strict, so boxes that only share an edge do not overlap: with one
    // spanning 0 to 10 and its neighbour 10 to 20, `o.left < right` is 10 < 10, which is false.
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
};

// Corner 0 is taken as left and bottom and corner 2 as right and top, which holds for a rectangle
// that is not rotated. The cast is unchecked, so `c` must sit on an object whose transform is a
// RectTransform.
Box ScreenBox(const engine::Component& c) {
  engine::Vec3 w[4];
  static_cast<const engine::RectTransform&>(c.GetTransform()).GetWorldCorners(w);
  return {w[0].x, w[0].y, w[2].x, w[2].y};
}

class GalleryTest : public ::testing::Test {
 protected:
  // The boot comes first, then the choice of first scene, then the frames that enter it; with the
  // frames run earlier, the normal flow would already have started.
  GalleryTest() {
    harness.Boot();
    // As the app does for --gallery: after the boot, before the first frame.
    GameSceneManager::Instance()->firstScene = [] { return std::make_shared<GalleryScene>(); };
    Frames(20);  // the gallery is in, and the real-time clock past a fresh action's interval
    // The cast gives null if another scene came in. `view` then stays empty, which is why each
    // test asserts one or both before it uses them.
    scene = dynamic_cast<GalleryScene*>(GameSceneManager::Instance()->CurrentScene());
    if (scene) view = scene->Gallery();
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
  // `steps` matters to Scroll events alone; the others leave it at zero. A test runs at least one
  // frame after sending before it reads the effect.
  void Send(PointerEvent::Type type, engine::Vec2 at, engine::Vec2 steps = {}) {
    events->Submit({type, 0, at, steps});
  }
  /// A tap in the middle of where the player sees `c`, then frames past the button's interval.
  void Tap(const engine::Component& c) {
    // The point is worked out once, so press and release land on the same spot. The tests count 30
    // frames to a second, so the 16 frames that follow are a little over half a second.
    const engine::Vec2 at = ScreenBox(c).Centre();
    Send(PointerEvent::Type::Down, at);
    Send(PointerEvent::Type::Up, at);
    Frames(16);
  }
  template <class TView>
  TView& View(const std::string& name) {
    // A fatal gtest assertion cannot be used in a function that returns a value, so a missing view
    // is only recorded here. Callers must name a view that exists.
    engine::Ref<TView> v = UIViewManager::Instance().GetView<TView>(name);
    EXPECT_TRUE(v) << name;
    return *v;
  }
  /// The texts of the toasts showing now.
  Strings Toasts() {
    // The texts keep the order of `textList`, which the tests rely on: the earliest toast comes
    // first and `back()` is the newest. With no toast active the result is empty, so check that
    // before calling `back()`.
    Strings out;
    for (const ToastView::TextData& d : View<ToastView>("ToastView").textList)
      if (d.active) out.push_back(d.uiToast->uiText->text());
    return out;
  }
  /// How far the list's rows have scrolled, canvas units from the top.
  float Scrolled() const { return view->list->listContainer->AnchoredPosition().y; }

  // Declaration order matters from here on. The log is built before the harness and destroyed
  // after it, so it is there for the whole boot; the engine reference and the system pointers
  // below are taken from the harness and must follow it.
  engine::CaptureLogSink log;
  // The fake review service is handed over as an engine service, which is what lets `GetSystem`
  // find it below.
  support::ContentHarness harness{{.services = {engine::EngineSetup::Service<engine::FakeReviewService>()}}};
  engine::Engine& engine = harness.Engine();
  engine::EventSystem* events = engine.GetSystem<engine::EventSystem>();
  engine::FakeReviewService* review = engine.GetSystem<engine::FakeReviewService>();
  GalleryScene* scene = nullptr;
  engine::Ref<GalleryView> view;
};

TEST_F(GalleryTest, OpensInsteadOfTheBootsFlowWithAButtonForEachFacilityAndTheList) {
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(view);
  // Nothing stands before the arrow because no scene came earlier. Being the first message, it
  // also shows that the boot's usual first scene was never entered.
  EXPECT_EQ(log.Texts(engine::LogLevel::Info).front(), "<color=yellow>->GalleryScene</color>");
  // gtest evaluates the streamed text only when the check fails, so `front()` is not called on an
  // empty list.
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
  for (const char* name : {"ToastView", "LoadingView", "PopupView", "SettingsView"})
    EXPECT_TRUE(UIViewManager::Instance().GetView<UIView>(name)) << name;

  // Every button on the screen, tall enough for a thumb, none over another or over the list.
  const Box screen{0, 0, static_cast<float>(engine::Screen::Width()),
                   static_cast<float>(engine::Screen::Height())};
  // The viewport is measured, not the container that moves inside it, since the viewport is the
  // area where rows can be seen.
  const Box list = ScreenBox(*view->list->viewportRectTransform);
  std::vector<const CustomButton*> buttons = {view->toastButton.Get(),      view->starsButton.Get(),
                                              view->loadingButton.Get(),    view->reviewButton.Get(),
                                              view->popupLargeButton.Get(), view->popupSmallButton.Get(),
                                              view->settingsButton.Get(),   view->listTopButton.Get()};
  // Each button is compared with those before it, which covers every pair once because overlap is
  // symmetric: eight buttons make 28 pairs.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    ASSERT_NE(buttons[i], nullptr) << i;
    const Box b = ScreenBox(*buttons[i]);
    EXPECT_TRUE(b.left >= 0 && b.right <= screen.right && b.bottom >= 0 && b.top <= screen.top) << i;
    // This height is in canvas units, unlike the pixel boxes. The drag test below finds two units
    // to a pixel, so 120 units are 60 pixels on this screen.
    EXPECT_GE(static_cast<const engine::RectTransform&>(buttons[i]->GetTransform()).Size().y, 120) << i;
    EXPECT_FALSE(b.Overlaps(list)) << i;
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(b.Overlaps(ScreenBox(*buttons[j]))) << i << " " << j;
  }

  // 1,000 rows, the first ones in view.
  ASSERT_EQ(view->list->dataList.size(), 1000u);
  // Captions count from 1 while the data counts from 0, so index 999 reads "Row 1000" and a head
  // index of 0 goes with "Row 1".
  EXPECT_EQ(view->list->dataList.back().text, "Row 1000");
  EXPECT_EQ(view->list->headIndex, 0);
  EXPECT_EQ((*view->list->itemList)[0]->caption->text(), "Row 1");
}

TEST_F(GalleryTest, TheToastButtonsRaiseMessagesAndTheStarFormTurnsThroughItsCounts) {
  ASSERT_TRUE(view);
  Tap(*view->toastButton);
  Tap(*view->toastButton);
  // The two taps take 32 frames, about one second, so the first toast is still up beside the
  // second.
  EXPECT_EQ(Toasts(), (Strings{GalleryScene::MESSAGES[0], GalleryScene::MESSAGES[1]}));
  Frames(4 * 30);
  EXPECT_TRUE(Toasts().empty()) << "gone after four seconds";
  // Four taps take 64 frames, a little over two seconds, so the first of these toasts has not yet
  // expired when all four are read.
  for (int i = 0; i < 4; ++i) Tap(*view->starsButton);
  EXPECT_EQ(Toasts(),
            (Strings{"<color=white>+1</color>", "<color=white>+2</color>", "<color=white>+3</color>", ""}));
}

TEST_F(GalleryTest, TheLoadingButtonRunsTheLoadingViewAboveTheCoverAndStopsIt) {
  ASSERT_TRUE(view);
  LoadingView& loading = View<LoadingView>("LoadingView");
  EXPECT_GT(loading.canvas->sortingOrder, GameSceneManager::Instance()->GetFadeView()->canvas->sortingOrder);
  Tap(*view->loadingButton);
  EXPECT_TRUE(loading.loadingSpinner->isPlay);
  EXPECT_EQ(loading.loadingSpinner->canvasGroup->alpha, 1) << "faded in by now";
  EXPECT_EQ(view->loadingCaption->text(), "Stop loading");
  // Faded in, the spinner lets taps through: the same button stops it.
  Tap(*view->loadingButton);
  // Stopping clears `isPlay` by the end of the tap, but the fade-out is given ten more frames
  // before its alpha is checked.
  EXPECT_FALSE(loading.loadingSpinner->isPlay);
  EXPECT_EQ(view->loadingCaption->text(), "Loading");
  Frames(10);
  EXPECT_EQ(loading.loadingSpinner->canvasGroup->alpha, 0);
}

TEST_F(GalleryTest, ThePopupsOpenLargeAndSmallAndTheSettingsViewOpens) {
  ASSERT_TRUE(view);
  PopupView& popup = View<PopupView>("PopupView");
  struct Case {
    const CustomButton* button;
    float height;
    bool ok;
  } cases[] = {{view->popupLargeButton.Get(), PopupView::LARGE_HEIGHT, true},
               {view->popupSmallButton.Get(), PopupView::SMALL_HEIGHT, false}};
  // Each size is paired with a different answer, so two rounds cover both heights and both
  // buttons.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    Tap(*c.button);
    EXPECT_EQ(popup.canvasGroup->alpha, 1);
    EXPECT_EQ(popup.frameRt->SizeDelta().y, c.height);
    Tap(c.ok ? *popup.okButton : *popup.noButton);
    EXPECT_EQ(popup.canvasGroup->alpha, 0);
    // The "OK" of the first round is still showing in the second, which lasts only 32 frames, so
    // the newest toast is read instead of the whole list.
    EXPECT_EQ(Toasts().back(), c.ok ? "OK" : "Cancel") << "the answer, after the popup has gone";
  }

  SettingsView& settings = View<SettingsView>("SettingsView");
  Tap(*view->settingsButton);
  EXPECT_EQ(settings.canvasGroup->alpha, 1);
  Tap(*settings.licenseButton);
  EXPECT_EQ(Toasts().back(), "Licenses");
  Tap(*settings.closeButton);
  EXPECT_EQ(settings.canvasGroup->alpha, 0);
}

TEST_F(GalleryTest, EnterPressesAnOpenPopupsOkAndNothingOnceItHasClosed) {
  ASSERT_TRUE(view);
  PopupView& popup = View<PopupView>("PopupView");
  EXPECT_EQ(SubmitKey::Target(), nullptr) << "a hidden popup is no default; the gallery has none";
  Tap(*view->popupSmallButton);
  ASSERT_EQ(popup.canvasGroup->alpha, 1);
  EXPECT_EQ(SubmitKey::Target(), popup.okButton.Get());
  // A button that cannot be pressed must not be the target of Enter either. It is made
  // interactable again before the press below, which needs a target.
  popup.okButton->interactable = false;
  EXPECT_EQ(SubmitKey::Target(), nullptr);
  popup.okButton->interactable = true;
  SubmitKey::Press();
  Frames(16);
  EXPECT_EQ(popup.canvasGroup->alpha, 0);
  ASSERT_FALSE(Toasts().empty());
  EXPECT_EQ(Toasts().back(), "OK");
  // Only 16 frames pass between this copy and the comparison, well short of a toast's four
  // seconds, so an unchanged list means that no answer was added.
  const Strings toasts = Toasts();
  SubmitKey::Press();
  Frames(16);
  EXPECT_EQ(Toasts(), toasts) << "no second answer from the closed popup";
}

TEST_F(GalleryTest, TheReviewButtonThanksThePlayerOnlyWhenTheFlowSucceeds) {
  ASSERT_TRUE(view);
  Tap(*view->reviewButton);
  EXPECT_EQ(review->RequestCount(), 1);
  EXPECT_EQ(review->LaunchCount(), 1);
  EXPECT_EQ(Toasts(), (Strings{"Thanks for rating!"}));

  // The first thanks must expire here, or the check for no toasts below would find it.
  Frames(4 * 30);
  review->launchAnswer = engine::ReviewErrorCode::LaunchFailed;
  Tap(*view->reviewButton);
  // The count still rises, so the second flow got as far as the launch and failed there, not at
  // the request.
  EXPECT_EQ(review->LaunchCount(), 2);
  EXPECT_TRUE(Toasts().empty()) << "a failed flow is silent";
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(GalleryTest, TheListScrollsWithTheWheelADragAndAFling) {
  ASSERT_TRUE(view);
  const Box list = ScreenBox(*view->list->viewportRectTransform);
  const engine::Vec2 middle = list.Centre();
  const float step = view->list->scrollRect->scrollSensitivity;

  // The wheel over the list: towards the user moves down the list; over the buttons, nothing.
  Send(PointerEvent::Type::Scroll, middle, {0, -3});
  Frames();
  // A wheel value of -3 moves the rows by +3 times the sensitivity, as the offset grows towards
  // the end of the list.
  EXPECT_FLOAT_EQ(Scrolled(), 3 * step);
  Send(PointerEvent::Type::Scroll, ScreenBox(*view->toastButton).Centre(), {0, -3});
  Frames();
  EXPECT_FLOAT_EQ(Scrolled(), 3 * step);
  const int headAfterWheel = view->list->headIndex;
  EXPECT_GT(headAfterWheel, 0);

  // A drag that starts on a row takes the rows with the finger (half a canvas unit a pixel).
  const engine::Vec2 from = ScreenBox(*(*view->list->itemList)[2]).Centre();
  Send(PointerEvent::Type::Down, from);
  Frames();
  // Each move is measured from the starting point, not from the last move: 30, 60 and so on up to
  // 150 pixels.
  for (int i = 1; i <= 5; ++i) {
    Send(PointerEvent::Type::Move, from + engine::Vec2{0, 30.0f * i});
    Frames();
  }
  const float dragged = Scrolled();
  // The wheel's share is taken off first. The finger went 150 pixels and the rows 300 canvas
  // units, two for each pixel, give or take one.
  EXPECT_NEAR(dragged - 3 * step, 2 * 150, 1);
  // Let go while moving: the rows glide on, slow down and stop.
  Send(PointerEvent::Type::Up, from + engine::Vec2{0, 150});
  Frames();
  const float released = Scrolled();
  Frames(5);
  EXPECT_GT(Scrolled(), released + 50) << "a fling glides on";
  // The glide gets 200 frames to die out. The next check compares exactly, so the list must really
  // stop and not just creep.
  Frames(200);
  const float rest = Scrolled();
  Frames(5);
  EXPECT_EQ(Scrolled(), rest) << "and comes to rest";
  EXPECT_GT(view->list->headIndex, headAfterWheel);

  // The button must reset both the offset and the head index; one without the other would show the
  // wrong rows at the top.
  Tap(*view->listTopButton);
  EXPECT_EQ(view->list->headIndex, 0);
  EXPECT_EQ(Scrolled(), 0);
}

}  // namespace
