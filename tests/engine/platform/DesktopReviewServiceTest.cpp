// The desktop review simulation: granted requests, an overlay above every game layer that closes
// itself or on a click, and what it draws.
#include "engine/platform/desktop/DesktopReviewService.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCollector.h"

using namespace engine;

namespace {

/// Counts the clicks that reach the game's own top layer.
class ClickCounter : public Component, public IPointerHandler {
 public:
  int clicks = 0;
  void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

class DesktopReviewServiceTest : public ::testing::Test {
 protected:
  DesktopReviewServiceTest() { Time::SetTargetFrameRate(30); }
  ~DesktopReviewServiceTest() override { Screen::SetSize(540, 960); }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }

  /// A granted request's info, as the review flow would get it.
  ReviewInfo GrantedInfo() {
    ReviewOperation request = service.RequestReviewFlow();
    EXPECT_FALSE(request.IsDone());
    Frames();
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Error(), ReviewErrorCode::NoError);
    EXPECT_NE(request.GetResult().id, 0u);
    return request.GetResult();
  }

  /// A full-screen layer of the game's, as high as the game's layers go.
  ClickCounter& GameTopLayer(Rgba color) {
    auto& g = GameObject::Create<RectTransform>("GameTop");
    static_cast<RectTransform&>(g.GetTransform()).Stretch();
    g.AddComponent<Canvas>().sortingOrder = 30000;
    g.AddComponent<Graphic>().color = color;
    return g.AddComponent<ClickCounter>();
  }

  void Click(Vec2 at) {
    events.Submit({PointerEvent::Type::Down, 0, at});
    events.Submit({PointerEvent::Type::Up, 0, at});
    Frames();
  }

  Engine engine;
  EventSystem& events = engine.AddSystem(std::make_unique<EventSystem>());
  DesktopReviewService& service = engine.AddSystem(std::make_unique<DesktopReviewService>());
};

TEST_F(DesktopReviewServiceTest, LaunchShowsTheCardAboveTheGameAndClosesItAfterItsTime) {
  GameTopLayer(Rgba::White());
  ReviewOperation launch = service.LaunchReviewFlow(GrantedInfo());
  ASSERT_TRUE(service.Overlay());
  ReviewOverlay& overlay = *service.Overlay();
  EXPECT_EQ(overlay.GetComponent<Canvas>()->sortingOrder, ReviewOverlay::SORTING_ORDER);
  EXPECT_GT(ReviewOverlay::SORTING_ORDER, 30000);
  std::vector<Text*> texts;
  overlay.GetGameObject().GetComponentsInChildren(texts);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front()->text(), "Rate this game");

  // Drawn last, above the game's top layer.
  std::vector<UiCanvas> drawn;
  UiCollector::Collect(drawn, [](const Sprite&) { return TextureId{0}; });
  ASSERT_EQ(drawn.size(), 2u);
  bool titleOnTop = false;
  for (const auto& item : drawn.back().items)
    if (auto* t = std::get_if<UiText>(&item))
      for (const auto& run : t->runs) titleOnTop |= run.text == "Rate this game";
  EXPECT_TRUE(titleOnTop);

  // Up for its time on the real-time clock, also while the game is paused.
  Time::SetTimeScale(0);
  const double shownAt = Time::Realtime();
  while (!launch.IsDone() && Time::Realtime() - shownAt < 10) Frames();
  Time::SetTimeScale(1);
  EXPECT_TRUE(launch.IsDone());
  EXPECT_EQ(launch.Error(), ReviewErrorCode::NoError);
  EXPECT_NEAR(Time::Realtime() - shownAt, ReviewOverlay::SHOW_SECONDS, 2.0 / 30);
  Frames();
  EXPECT_FALSE(service.Overlay());
  EXPECT_EQ(SceneManager::FindActiveObject("ReviewOverlay"), nullptr);
}

TEST_F(DesktopReviewServiceTest, AClickClosesTheCardAtOnceAndNeverReachesTheGame) {
  ClickCounter& game = GameTopLayer(Rgba::White());
  Click({20, 20});
  ASSERT_EQ(game.clicks, 1);  // the game's layer does take clicks on its own

  ReviewOperation launch = service.LaunchReviewFlow(GrantedInfo());
  Frames();
  Click({20, 20});
  EXPECT_TRUE(launch.IsDone());
  EXPECT_EQ(launch.Error(), ReviewErrorCode::NoError);
  EXPECT_EQ(game.clicks, 1);
  Frames();
  EXPECT_FALSE(service.Overlay());
}

TEST_F(DesktopReviewServiceTest, ForeignInfoFailsASecondLaunchDoesNotStackAndALostCardStillEnds) {
  EXPECT_EQ(service.LaunchReviewFlow(ReviewInfo{}).Error(), ReviewErrorCode::LaunchFailed);
  EXPECT_EQ(service.LaunchReviewFlow(ReviewInfo{12345}).Error(), ReviewErrorCode::LaunchFailed);
  EXPECT_FALSE(service.Overlay());

  ReviewInfo info = GrantedInfo();
  ReviewOperation first = service.LaunchReviewFlow(info);
  ReviewOperation second = service.LaunchReviewFlow(info);
  EXPECT_TRUE(second.IsDone());
  EXPECT_EQ(second.Error(), ReviewErrorCode::NoError);
  EXPECT_FALSE(first.IsDone());

  // Its scene going (here: destroyed by other code) ends the launch rather than leaving it hanging.
  Destroy(service.Overlay()->GetGameObject());
  Frames();
  EXPECT_TRUE(first.IsDone());
  EXPECT_FALSE(service.Overlay());
}

// The card as the window shows it: drawn by the GL back end above a full-screen game layer.
TEST_F(DesktopReviewServiceTest, TheCardIsDrawnOverTheGameInTheWindow) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::unique_ptr<SdlPlatform> platform;
  try {
    platform = std::make_unique<SdlPlatform>(SdlPlatform::Options{"review", 270, 480, false});
  } catch (const std::exception& e) {
    GTEST_SKIP() << "No GL ES 3.0 context: " << e.what();
  }
  auto backend = std::make_unique<GlRenderBackend>();
  GlRenderBackend& gl = *backend;
  engine.AddSystem(std::make_unique<RenderSystem>(std::move(backend)))
      .SetCanvasCollector(&UiCollector::Collect);
  Screen::SetSize(270, 480);
  const Rgba red{0.9f, 0.1f, 0.1f, 1};
  GameTopLayer(red);

  std::vector<std::uint8_t> pixels;
  int w = 0, h = 0;
  auto at = [&](int x, int y) {  // from the bottom left
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(h - 1 - y) * w + x) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  ReviewOperation launch = service.LaunchReviewFlow(GrantedInfo());
  Frames();
  ASSERT_TRUE(gl.ReadPixels(pixels, w, h)) << gl.LastError();
  ASSERT_EQ(w, 270);
  // The card's light face (440 x 250 on the 540 x 960 layout, so half that here) in the middle
  // under its captions, and the game's red dimmed around it.
  for (int x : {135, 235}) {
    auto card = at(x, 185);
    EXPECT_GT(card[0], 230) << x;
    EXPECT_GT(card[1], 230) << x;
  }
  for (auto [x, y] : {std::pair{5, 5}, std::pair{253, 185}, std::pair{135, 170}}) {
    auto dimmed = at(x, y);
    EXPECT_NEAR(dimmed[0], 0.9 * 0.55 * 255, 12) << x << "," << y;
    EXPECT_LT(dimmed[1], 20) << x << "," << y;
  }

  service.Overlay()->Close();
  Frames();
  ASSERT_TRUE(gl.ReadPixels(pixels, w, h));
  EXPECT_NEAR(at(5, 5)[0], 0.9 * 255, 6);
  EXPECT_NEAR(at(135, 185)[0], 0.9 * 255, 6);
  EXPECT_TRUE(launch.IsDone());
}

}  // namespace
