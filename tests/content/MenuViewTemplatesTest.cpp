// The shipped title, settings, popup, stage select and text page templates over the boot scene:
// wired, laid out on the 540x960 screen, and answering taps where a player sees their buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/fake/FakeAdSdk.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiCollector.h"
#include "game/ui/PopupView.h"
#include "game/ui/SettingsView.h"
#include "game/ui/StageSelectView.h"
#include "game/ui/TextPageView.h"
#include "game/ui/TitleView.h"
#include "game/ui/UIViewManager.h"
#include "tests/support/ContentHarness.h"
#include "tests/support/RecordingAudioBackend.h"

namespace {

using Strings = std::vector<std::string>;

/// A rectangle on the screen, in pixels.
struct Box {
  // The field order is the order of the brace initialisers below: left, bottom, right, top. Y
  // grows upwards, so Height is top minus bottom, and Inside accepts edges that touch.
  float left, bottom, right, top;
  float Width() const { return right - left; }
  float Height() const { return top - bottom; }
  float CentreX() const { return (left + right) / 2; }
  float CentreY() const { return (bottom + top) / 2; }
  bool Inside(const Box& o) const {
    return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top;
  }
};

// Reads opposite corners, 0 for bottom left and 2 for top right, and takes their world coordinates
// as pixels. The cast is unchecked, so the component must sit on a RectTransform.
Box ScreenBox(const engine::Component& c) {
  engine::Vec3 w[4];
  static_cast<const engine::RectTransform&>(c.GetTransform()).GetWorldCorners(w);
  return {w[0].x, w[0].y, w[2].x, w[2].y};
}

/// Canvas units of a rectangle's height (the layout's own units, 1920 to the screen's height).
float CanvasHeight(const engine::Component& c) {
  // Takes the rectangle's own size, not its corners, so limits stay in layout units: 120 units are
  // 120 * 960 / 1920 = 60 pixels on this screen.
  return static_cast<const engine::RectTransform&>(c.GetTransform()).Size().y;
}

class MenuViewTemplatesTest : public ::testing::Test {
 protected:
  // The boot starts the ad SDK: one that never completes keeps these tests on the boot scene.
  MenuViewTemplatesTest()
      : harness({.audio = std::make_unique<RecordingAudioBackend>(played),
                 .services = {engine::EngineSetup::Service<engine::FakeAdSdk>()}}),
        engine(harness.Engine()) {
    harness.Boot();
    Frames(6);  // the first scene is in, the cover and the guard are down
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }

  template <class TView>
  engine::Ref<TView> Add(const std::string& name) {
    // A check that returns early cannot stand in a function with a result, so this one only
    // reports. The tests then assert the members they use before going on.
    auto view = UIViewManager::Instance().AddView<TView>(name, true);
    EXPECT_TRUE(view) << name;
    Frames(20);  // laid out, and the real-time clock past a fresh action's interval
    return view;
  }

  /// A tap in the middle of where the player sees `c`.
  void Tap(const engine::Component& c) {
    // The box is measured before the events are queued, so press and release land on the same
    // point even if the tap moves the widget. One frame then handles both.
    Box b = ScreenBox(c);
    auto& events = *engine.GetSystem<engine::EventSystem>();
    events.Submit({engine::PointerEvent::Type::Down, 0, {b.CentreX(), b.CentreY()}});
    events.Submit({engine::PointerEvent::Type::Up, 0, {b.CentreX(), b.CentreY()}});
    Frames(1);
  }
  /// Sounds played so far by name ("Decide"), forgotten after.
  Strings TakePlayed() {
    // The stem drops folder and extension, so a path ending in Decide.wav gives "Decide". Clearing
    // the list makes the next call return only later sounds.
    Strings names;
    for (const std::string& path : played) names.push_back(std::filesystem::path(path).stem().string());
    played.clear();
    return names;
  }

  static Box Screen() {
    return {0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
  }

  Strings played;
  engine::CaptureLogSink log;
  support::ContentHarness harness;
  engine::Engine& engine;
};

TEST_F(MenuViewTemplatesTest, TheTitleShowsTheNameTheVersionAndThreeButtonsThatAnswerWhereTheyAre) {
  auto view = Add<TitleView>("TitleView");
  ASSERT_TRUE(view->versionValue && view->playButton && view->settingsButton && view->stagesButton);
  Strings calls;
  view->Init([&] { calls.push_back("play"); }, [&] { calls.push_back("settings"); });
  view->InitStages([&] { calls.push_back("stages"); });
  EXPECT_EQ(view->versionValue->text(), "ver" TRIDROP_EXPECTED_VERSION);

  Tap(*view->playButton);
  Tap(*view->settingsButton);
  Tap(*view->stagesButton);
  EXPECT_EQ(calls, (Strings{"play", "settings", "stages"}));
  EXPECT_EQ(TakePlayed(), (Strings{"Decide", "Decide", "Decide"}));
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());

  // The layout a player holds: the name large in the upper half, play big in the lower part
  // within the thumb's reach, settings and the version at the edges, all on the screen.
  const Box screen = Screen();
  const Box play = ScreenBox(*view->playButton);
  EXPECT_GE(CanvasHeight(*view->playButton), 200.0f);
  EXPECT_GE(play.Width(), screen.Width() * 0.5f);
  EXPECT_LT(play.CentreY(), screen.Height() * 0.4f);
  EXPECT_GE(CanvasHeight(*view->settingsButton), 120.0f);
  // Recorded inputs tap play at its centre: half way across, a quarter up less a hundredth.
  EXPECT_NEAR(play.CentreX(), 270, 0.01f);
  EXPECT_NEAR(play.CentreY(), 230.4f, 0.01f);
  // The stage select under play, where the thumb still reaches, clear of play and the version.
  const Box stages = ScreenBox(*view->stagesButton);
  EXPECT_GE(CanvasHeight(*view->stagesButton), 120.0f);
  EXPECT_LT(stages.top, play.bottom);
  EXPECT_LT(stages.CentreY(), screen.Height() * 0.2f);
  const Box version = ScreenBox(*view->versionValue);
  EXPECT_TRUE(stages.right < version.left || stages.bottom > version.top) << "apart from the version";
  EXPECT_LT(version.top, screen.Height() * 0.1f) << "at the bottom edge";
  UIText* name = nullptr;
  std::vector<UIText*> texts;
  view->GetGameObject().GetComponentsInChildren<UIText>(texts);
  for (UIText* t : texts)
    if (engine::RichText::PlainText(t->text()) == "tridrop" && t->color.a == 1) name = t;
  ASSERT_NE(name, nullptr) << "the game's name";
  EXPECT_GT(ScreenBox(*name).CentreY(), screen.Height() * 0.5f);
  EXPECT_GE(name->fontSize, 3 * view->versionValue->fontSize);
  for (const engine::Component* c :
       std::vector<const engine::Component*>{name, view->versionValue.Get(), view->playButton.Get(),
                                             view->settingsButton.Get(), view->stagesButton.Get()})
    EXPECT_TRUE(ScreenBox(*c).Inside(screen)) << c->Name();

  // No backdrop of its own: the demo balls behind show everywhere but under the widgets.
  std::vector<engine::UiCanvas> drawn;
  engine::UiCollector::Collect(drawn, {});
  float covered = 0;
  for (const auto& canvas : drawn)
    for (const auto& item : canvas.items)
      if (const auto* image = std::get_if<engine::UiImage>(&item)) {
        const auto& q = image->corners;
        covered += (q[1].x - q[0].x) * (q[3].y - q[0].y) * image->color.a;
      }
  EXPECT_LT(covered, screen.Width() * screen.Height() * 0.25f);
}

TEST_F(MenuViewTemplatesTest, SettingsOpenOverAVeilAndTheCloseCrossHidesThem) {
  auto view = Add<SettingsView>("SettingsView");
  ASSERT_TRUE(view->closeButton && view->licenseButton && view->privacyButton && view->soundSwitch);
  Strings calls;
  view->Init([&] { calls.push_back("license"); }, [&] { calls.push_back("privacy"); });
  view->InitSound(true, [&](bool on) { calls.push_back(on ? "sound on" : "sound off"); });
  EXPECT_EQ(engine::Engine::Current().GetSystem<engine::EventSystem>()->Raycast({270, 480}), nullptr)
      << "hidden, it takes no taps";
  view->Open();
  Tap(*view->licenseButton);
  Tap(*view->privacyButton);
  Tap(*view->soundSwitch->button);
  EXPECT_FALSE(view->soundSwitch->onObject->ActiveSelf());
  EXPECT_TRUE(view->soundSwitch->offObject->ActiveSelf());
  Frames(10);  // past the switch's own interval
  Tap(*view->soundSwitch->button);
  EXPECT_EQ(calls, (Strings{"license", "privacy", "sound off", "sound on"}));
  EXPECT_NE(engine::Engine::Current().GetSystem<engine::EventSystem>()->Raycast({5, 5}), nullptr)
      << "the veil takes taps beside the panel";
  for (const engine::Component* c :
       std::vector<const engine::Component*>{view->closeButton.Get(), view->licenseButton.Get(),
                                             view->privacyButton.Get(), view->soundSwitch->button.Get()}) {
    EXPECT_GE(CanvasHeight(*c), 120.0f) << c->Name();
    EXPECT_TRUE(ScreenBox(*c).Inside(Screen())) << c->Name();
  }
  Tap(*view->closeButton);
  EXPECT_EQ(view->canvasGroup->alpha, 0.0f);
  EXPECT_EQ(engine::Engine::Current().GetSystem<engine::EventSystem>()->Raycast({5, 5}), nullptr);
  EXPECT_EQ(TakePlayed(), (Strings{"Decide", "Decide", "Decide", "Decide", "Decide"}));
}

TEST_F(MenuViewTemplatesTest, PopupButtonsSitInARowInsideTheFrameInBothModesAndAnOkAloneIsCentred) {
  auto view = Add<PopupView>("PopupView");
  ASSERT_TRUE(view->okButton && view->noButton && view->titleText && view->contentText && view->frameRt &&
              view->scrollRect);
  Strings calls;
  view->Init(
      "Start over?", "Your progress will be lost.", [&] { calls.push_back("ok"); },
      [&] { calls.push_back("no"); });
  // Small comes first, so the loop leaves the popup in large mode, which the height check at the
  // end relies on. Open is called again on the second pass without a close between.
  for (bool large : {false, true}) {
    SCOPED_TRACE(large ? "large" : "small");
    large ? view->SetLargeMode() : view->SetSmallMode();
    view->Open();
    // The new size is laid out in a frame, so the boxes are measured after it.
    Frames(1);
    const Box frame = ScreenBox(*view->frameRt);
    const Box ok = ScreenBox(*view->okButton), no = ScreenBox(*view->noButton);
    // 1920 units span the screen's height, so the small frame is 600 * 960 / 1920 = 300 pixels
    // high and the large one 700.
    EXPECT_NEAR(frame.Height(), (large ? 1400 : 600) * Screen().Height() / 1920, 0.01f);
    EXPECT_TRUE(frame.Inside(Screen()));
    EXPECT_TRUE(ok.Inside(frame));
    EXPECT_TRUE(no.Inside(frame));
    EXPECT_TRUE(ScreenBox(*view->titleText).Inside(frame));
    EXPECT_LT(no.right, ok.left) << "cancel, then OK";
    EXPECT_EQ(ok.bottom, no.bottom);
    // The middle between the row's outer edges is compared, which holds even if the two buttons
    // differ in width.
    EXPECT_NEAR((no.left + ok.right) / 2, frame.CentreX(), 0.01f) << "the row is centred";
    EXPECT_GT(ScreenBox(*view->titleText).bottom, ok.top) << "the title above the buttons";
    EXPECT_GE(CanvasHeight(*view->okButton), 120.0f);
  }
  view->ShowOkOnly();
  Frames(1);
  EXPECT_NEAR(ScreenBox(*view->okButton).CentreX(), ScreenBox(*view->frameRt).CentreX(), 0.01f);
  Tap(*view->okButton);
  EXPECT_EQ(calls, Strings{"ok"});
  // The popup was large when the loop ended, so this shows that the frame has gone back to the
  // small height since.
  EXPECT_EQ(view->frameRt->SizeDelta().y, PopupView::SMALL_HEIGHT);
  EXPECT_EQ(TakePlayed(), Strings{"Decide"});
}

TEST_F(MenuViewTemplatesTest, EveryPictureTheViewsShowIsAShippedFile) {
  auto select = Add<StageSelectView>("StageSelectView");
  select->Init({{1, StageProgress::State::Cleared, 2}, {2, StageProgress::State::Locked, 0}}, nullptr);
  std::vector<engine::GameObject*> roots{
      &Add<TitleView>("TitleView")->GetGameObject(), &Add<SettingsView>("SettingsView")->GetGameObject(),
      &Add<PopupView>("PopupView")->GetGameObject(), &select->GetGameObject(),
      &Add<TextPageView>("TextPageView")->GetGameObject()};
  int pictures = 0;
  for (engine::GameObject* root : roots) {
    std::vector<engine::Image*> images;
    root->GetComponentsInChildren<engine::Image>(images, true);
    for (engine::Image* image : images) {
      if (!image->sprite) continue;
      ++pictures;
      const std::string file = engine::Resources::AssetPath(image->sprite->path + ".png");
      EXPECT_TRUE(std::filesystem::is_regular_file(file)) << image->Name() << ": " << file;
    }
  }
  EXPECT_GE(pictures, 12) << "button faces, tiles and icons";
}

}  // namespace
