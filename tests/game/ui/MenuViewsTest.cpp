// TitleView, SettingsView, PopupView and UIView::CreateActionWithClose, on small templates made
// here (the shipped ones are checked with the content).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/PopupView.h"
#include "game/ui/SettingsView.h"
#include "game/ui/TitleView.h"
#include "game/ui/UIViewManager.h"
#include "tests/game/ui/ButtonFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Makes an object under the parent with a rectangle of the given size, moved by position from its
// anchor. Anchors and pivot stay as created, and the button offsets below count from the centre on
// that basis.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                          engine::Vec2 size) {
  auto& g = engine::GameObject::Create<engine::RectTransform>(name, &parent.GetTransform());
  auto& rt = static_cast<engine::RectTransform&>(g.GetTransform());
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return g;
}

/// A button at `position` from the view's centre, with a caption under an inner object.
CustomButton* Button(engine::GameObject& parent, const std::string& name, engine::Vec2 position) {
  auto& g = Child(parent, name, position, {160, 80});
  g.AddComponent<engine::Image>();
  auto& inner = Child(g, "Inner", {}, {160, 80});
  // The caption covers the whole button, so it must not be a raycast target: the button's own
  // image is what the pointer should hit.
  inner.AddComponent<UIText>().raycastTarget = false;
  return &g.AddComponent<CustomButton>();
}

UIText* Text(engine::GameObject& parent, const std::string& name) {
  auto& t = Child(parent, name, {0, 400}, {400, 60}).AddComponent<UIText>();
  t.raycastTarget = false;
  return &t;
}

/// The view root as the shipped templates make it: canvas, scaler, group, view.
template <class TView>
TView& Root(engine::GameObject& root) {
  static_cast<engine::RectTransform&>(root.GetTransform()).Stretch();
  auto& canvas = root.AddComponent<engine::Canvas>();
  auto& group = root.AddComponent<engine::CanvasGroup>();
  auto& view = root.AddComponent<TView>();
  view.canvas = &canvas;
  view.canvasGroup = &group;
  return view;
}

// Registers a template under the path the view is loaded by. The builder is a plain function
// pointer, so the lambdas given to it cannot capture anything, and callers must name TView because
// it cannot be deduced from a lambda. The pointer is copied into the template's own lambda, which
// outlives this call. Root runs first, so the builder gets a view that already has its canvas and
// group.
template <class TView>
void RegisterTemplate(const std::string& name, void (*build)(engine::GameObject&, TView&)) {
  engine::Resources::Register<engine::Template>(
      "UI/Views/" + name, engine::Template::Make<engine::RectTransform>(
                              name, [build](engine::GameObject& root) { build(root, Root<TView>(root)); }));
}

class MenuViewsTest : public ButtonFixture {
 protected:
  MenuViewsTest() {
    engine::GameObject::Create("RootUI");
    RegisterTemplate<TitleView>("TitleView", [](engine::GameObject& root, TitleView& v) {
      v.versionValue = Text(root, "Version");
      // Buttons are 80 high, so at -200 and 200 they cover -240 to -160 and 160 to 240. They never
      // overlap, and a tap on the middle of one cannot reach the other.
      v.playButton = Button(root, "Play", {0, -200});
      v.settingsButton = Button(root, "Settings", {0, 200});
    });
    RegisterTemplate<SettingsView>("SettingsView", [](engine::GameObject& root, SettingsView& v) {
      v.closeButton = Button(root, "Close", {0, 200});
      v.licenseButton = Button(root, "License", {0, 0});
      v.privacyButton = Button(root, "Privacy", {0, -200});
    });
    RegisterTemplate<PopupView>("PopupView", [](engine::GameObject& root, PopupView& v) {
      auto& frame = Child(root, "Frame", {}, {500, PopupView::SMALL_HEIGHT});
      v.frameRt = static_cast<engine::RectTransform*>(&frame.GetTransform());
      v.titleText = Text(frame, "Title");
      auto& scroll = Child(frame, "Scroll", {0, 100}, {400, 100});
      // The content is 500 high in a 100 high window, which leaves 400 to scroll. Without that
      // travel, top and bottom would be the same position and the scroll test could not tell them
      // apart.
      auto& content = Child(scroll, "Content", {}, {400, 500});
      v.scrollRect = &scroll.AddComponent<engine::ScrollRect>();
      v.scrollRect->content = static_cast<engine::RectTransform*>(&content.GetTransform());
      v.contentText = Text(content, "Message");
      // With a width of 160, these cover -180 to -20 and 20 to 180, side by side with a gap of 40.
      v.noButton = Button(frame, "No", {-100, -200});
      v.okButton = Button(frame, "Ok", {100, -200});
    });
  }

  template <class TView>
  engine::Ref<TView> Add(const std::string& name) {
    auto view = UIViewManager::Instance().AddView<TView>(name, true);
    EXPECT_TRUE(view);
    // A new action counts its last run as time 0, so it refuses taps until the clock passes its
    // 0.5 s interval. The limit is an absolute time: once the clock is past it, a later call steps
    // no frames.
    RunPast(0.5);
    return view;
  }
  static std::string Caption(CustomButton& b) {
    // The search includes inactive objects, because the caption of a switched-off button is read
    // too. The button must have a text below it, as the result is used unchecked.
    return b.GetGameObject().GetComponentInChildren<UIText>(true)->text();
  }
  // All three are needed: a view with alpha 0 alone would be invisible but could still catch taps.
  static bool Hidden(const UIView& v) {
    return v.canvasGroup->alpha == 0 && !v.canvasGroup->blocksRaycasts && !v.canvasGroup->interactable;
  }

  Strings calls;
};

TEST_F(MenuViewsTest, TitleInitShowsTheBuildVersionAndWiresBothButtons) {
  auto view = Add<TitleView>("TitleView");
  view->Init([&] { calls.push_back("play"); }, [&] { calls.push_back("settings"); });
  EXPECT_EQ(view->versionValue->text(), "ver" + engine::Platform::BuildVersion());
  EXPECT_EQ(view->versionValue->text().rfind("ver", 0), 0u);
  Tap(*view->playButton);
  // Each action keeps its own interval, so this tap counts although play was tapped just before.
  Tap(*view->settingsButton);
  EXPECT_EQ(calls, (Strings{"play", "settings"}));
  EXPECT_EQ(TakePlayed(), (Strings{"Decide", "Decide"}));
  Tap(*view->playButton);
  EXPECT_EQ(calls.size(), 2u) << "a second tap on play within 0.5 s does nothing";
  EXPECT_TRUE(TakePlayed().empty());
}

TEST_F(MenuViewsTest, TitleSettingsButtonWithAnEmptyCallbackOnlyPlaysItsSound) {
  auto view = Add<TitleView>("TitleView");
  // The callback is an empty function, not null, so the sound is the only trace the tap can leave.
  view->Init([] {}, [] {});
  Tap(*view->settingsButton);
  EXPECT_EQ(TakePlayed(), Strings{"Decide"});
}

TEST_F(MenuViewsTest, SettingsStartHiddenOpenShowsAndCloseHidesWhileTheOtherButtonsCallTheOwner) {
  auto view = Add<SettingsView>("SettingsView");
  EXPECT_TRUE(Hidden(*view)) << "hidden from creation";
  view->Init([&] { calls.push_back("license"); }, [&] { calls.push_back("privacy"); });
  EXPECT_EQ(view->canvasGroup->alpha, 0.0f);
  Tap(*view->licenseButton);
  EXPECT_TRUE(calls.empty()) << "a hidden view lets taps through";

  view->Open();
  EXPECT_EQ(view->canvasGroup->alpha, 1.0f);
  // The tap on the hidden view must not have started this button's interval, or this one would be
  // ignored.
  Tap(*view->licenseButton);
  Tap(*view->privacyButton);
  EXPECT_EQ(calls, (Strings{"license", "privacy"}));
  Tap(*view->closeButton);
  EXPECT_TRUE(Hidden(*view));
  EXPECT_TRUE(view->GetGameObject().ActiveSelf()) << "closing only hides it";
  // One sound each for license, privacy and close. The tap made while the view was hidden would
  // have shown up as a fourth.
  EXPECT_EQ(TakePlayed(), (Strings{"Decide", "Decide", "Decide"}));
}

TEST_F(MenuViewsTest, PopupInitSetsTextsAndCaptionsAndStaysTransparentUntilOpen) {
  auto view = Add<PopupView>("PopupView");
  EXPECT_TRUE(Hidden(*view));
  view->Init("Title", "Content", nullptr, nullptr);
  EXPECT_EQ(view->titleText->text(), "Title");
  EXPECT_EQ(view->contentText->text(), "Content");
  EXPECT_EQ(Caption(*view->okButton), "OK");
  EXPECT_EQ(Caption(*view->noButton), "Cancel");
  EXPECT_EQ(view->canvasGroup->alpha, 0.0f);
  view->SetOkButtonText("Yes");
  view->SetNoButtonText("No");
  EXPECT_EQ(Caption(*view->okButton), "Yes");
  EXPECT_EQ(Caption(*view->noButton), "No");
}

TEST_F(MenuViewsTest, PopupAnswersReturnToTheSmallFrameAndRunAfterThePopupIsHidden) {
  const struct {
    const char* name;
    bool ok;
    const char* sound;
  } cases[] = {{"ok", true, "Decide"}, {"cancel", false, "Cancel"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto view = Add<PopupView>("PopupView");
    float heightSeen = 0;
    bool hiddenSeen = false;
    // Records the frame height and visibility at the moment the popup calls back, since looking
    // after the tap would not prove the order. The name is copied; the rest is captured by
    // reference and outlives the popup's use in this round.
    auto answer = [&, name = std::string(c.name)] {
      calls.push_back(name);
      heightSeen = view->frameRt->SizeDelta().y;
      hiddenSeen = Hidden(*view);
    };
    // Only the button to be tapped gets a callback; the other is given null.
    view->Init("Q", "?", c.ok ? std::function<void()>(answer) : nullptr,
               c.ok ? nullptr : std::function<void()>(answer));
    view->SetLargeMode();
    EXPECT_EQ(view->frameRt->SizeDelta(), engine::Vec2(500, PopupView::LARGE_HEIGHT)) << "the width stays";
    view->Open();
    // Drops whatever was played before the tap, so that the check below sees the answer's sound
    // alone.
    TakePlayed();
    Tap(c.ok ? *view->okButton : *view->noButton);
    EXPECT_EQ(calls, Strings{c.name});
    EXPECT_EQ(heightSeen, PopupView::SMALL_HEIGHT);
    EXPECT_TRUE(hiddenSeen);
    EXPECT_EQ(TakePlayed(), Strings{c.sound});
    view->Open();
    EXPECT_EQ(view->frameRt->SizeDelta(), engine::Vec2(500, PopupView::SMALL_HEIGHT))
        << "next opened without a mode call: small";
    // Init was not called again, so the button still has the same action with its interval
    // running. The count stays at 1.
    Tap(c.ok ? *view->okButton : *view->noButton);
    EXPECT_EQ(calls.size(), 1u) << "reopened at once, a tap within 0.5 s of the answer is ignored";
    // The popup is taken away before the next round adds another under the same name, and the
    // cleared list lets that round expect exactly one call.
    UIViewManager::Instance().RemoveView(view.Get(), false);
    Frames();
    calls.clear();
  }
}

TEST_F(MenuViewsTest, ShowOkOnlyOutlivesInitAndShowCancelBringsTheButtonBack) {
  auto view = Add<PopupView>("PopupView");
  view->ShowOkOnly();
  view->Init("Title", "Content", nullptr, nullptr);
  EXPECT_FALSE(view->noButton->GetGameObject().ActiveSelf()) << "Init leaves its visibility alone";
  EXPECT_EQ(Caption(*view->noButton), "Cancel") << "captioned while hidden";
  view->ShowCancel();
  EXPECT_TRUE(view->noButton->GetGameObject().ActiveSelf());
}

TEST_F(MenuViewsTest, PopupOpenScrollsTheContentToItsTop) {
  auto view = Add<PopupView>("PopupView");
  view->Init("Title", "Long", nullptr, nullptr);
  // Moves to the bottom first; otherwise a final position of 1 could simply be where the content
  // started.
  view->scrollRect->SetVerticalNormalizedPosition(0);
  ASSERT_EQ(view->scrollRect->VerticalNormalizedPosition(), 0.0f);
  view->Open();
  EXPECT_EQ(view->scrollRect->VerticalNormalizedPosition(), 1.0f);
  EXPECT_EQ(view->canvasGroup->alpha, 1.0f);
}

/// A view with one close button.
struct Closable : UIView {
  engine::Ref<CustomButton> close;
  // The action holds a reference to the counter, so the counter must live as long as the button
  // can be tapped.
  void Init(int& closed) {
    close->onClickAction = CreateActionWithClose([&closed] { ++closed; }, ButtonSE::Cancel);
  }
  void InitWithoutCallback() { close->onClickAction = CreateActionWithClose(nullptr, ButtonSE::OK); }
};

TEST_F(MenuViewsTest, ACloseActionCallsItsActionThenRemovesAManagedViewButLeavesAnUnmanagedOne) {
  RegisterTemplate<Closable>("Closable", [](engine::GameObject& root, Closable& v) {
    v.close = Button(root, "Close", {0, 0});
  });
  for (bool managed : {true, false}) {
    SCOPED_TRACE(managed ? "managed" : "unmanaged");
    // Calls the manager directly because Add always makes a managed view.
    auto view = UIViewManager::Instance().AddView<Closable>("Closable", managed);
    int closedCount = 0;
    view->Init(closedCount);
    EXPECT_EQ(view->close->onClickAction->interval, 0.5f);
    // Counted from now, so the second round also waits a full interval, although the clock is long
    // past 0.5 s by then.
    RunPast(engine::Time::Realtime() + 0.5);
    Tap(*view->close);
    EXPECT_EQ(TakePlayed(), Strings{"Cancel"});
    EXPECT_EQ(closedCount, 1);
    // The reference turns false once its view is destroyed. A managed view is gone as soon as the
    // tap is over, while an unmanaged one survives and is still found by name.
    EXPECT_EQ(static_cast<bool>(view), !managed);
    EXPECT_EQ(static_cast<bool>(UIViewManager::Instance().GetView<Closable>("Closable")), !managed);
    // The unmanaged view outlived its close action, so the test removes it by hand.
    if (view) UIViewManager::Instance().RemoveView(view.Get(), true);
    Frames();
  }
}

TEST_F(MenuViewsTest, ACloseActionWithoutItsOwnCallbackStillCloses) {
  RegisterTemplate<Closable>("Closable", [](engine::GameObject& root, Closable& v) {
    v.close = Button(root, "Close", {0, 0});
  });
  auto view = UIViewManager::Instance().AddView<Closable>("Closable", true);
  ASSERT_TRUE(view);
  // The null callback must be skipped without skipping the removal that follows it.
  view->InitWithoutCallback();
  RunPast(0.5);
  Tap(*view->close);
  Frames();
  EXPECT_FALSE(view);
}

}  // namespace
