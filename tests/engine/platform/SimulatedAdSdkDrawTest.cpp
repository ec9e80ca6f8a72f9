// The simulated ad drawn off screen (SDL_VIDEODRIVER=offscreen, Mesa) over a game view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sim/SimulatedAdSdk.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCollector.h"

namespace {

struct Pixel {
  int r, g, b;
};

TEST(SimulatedAdSdkDrawTest, TheOverlayCoversTheGameWithTheAdItsCountdownAndTheCloseButton) {
  // SDL picks its video driver when video starts up, so the variable has to be set before the
  // platform is made.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Declared ahead of the engine so that it is destroyed after it: locals go in reverse order, and
  // the render system's GL objects need the window's context while they are released.
  std::unique_ptr<engine::SdlPlatform> platform;
  std::unique_ptr<engine::GlRenderBackend> backend;
  try {
    platform = std::make_unique<engine::SdlPlatform>(engine::SdlPlatform::Options{"test", 540, 960, false});
  } catch (const std::exception& e) {
    GTEST_SKIP() << "No GL ES 3.0 context: " << e.what();
  }
  backend = std::make_unique<engine::GlRenderBackend>();
  // Ownership moves into the render system below; this plain pointer is kept to read the pixels
  // back and is good only while the engine lives.
  engine::GlRenderBackend* gl = backend.get();

  engine::Engine engine;
  // At this rate the 30 frames run after Load make up the one second the simulated load takes.
  engine::Time::SetTargetFrameRate(30);
  auto& sdk = engine.AddSystem(std::make_unique<engine::SimulatedAdSdk>());
  auto& render = engine.AddSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
  render.SetCanvasCollector(&engine::UiCollector::Collect);

  // The game's topmost view: red all over.
  auto& view = engine::GameObject::Create<engine::RectTransform>("GameView");
  // The overlay must sort above even this order for the backdrop checks to hold.
  view.AddComponent<engine::Canvas>().sortingOrder = 30000;
  auto& red = engine::GameObject::Create<engine::RectTransform>("Red", &view.GetTransform());
  static_cast<engine::RectTransform&>(red.GetTransform()).Stretch();
  red.AddComponent<engine::Image>().color = {1, 0, 0, 1};

  auto ad = sdk.CreateRewardedAd("unit");
  ad->Load({});
  engine.RunFrames(30);
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  engine.Frame();

  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(gl->ReadPixels(rgba, w, h)) << gl->LastError();
  ASSERT_EQ(w, 540);
  ASSERT_EQ(h, 960);
  // x from the left, y from the bottom.
  auto at = [&](int x, int y) {
    // The buffer holds its top row first with four bytes a pixel, so y is turned over: with h =
    // 960, y = 0 reads row 959.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(h - 1 - y) * w + x) * 4];
    return Pixel{p[0], p[1], p[2]};
  };
  // Counts near-white pixels, the colour of the captions. The right and upper bounds are
  // exclusive. Callers ask for a minimum, not an exact count, so small changes in glyph shapes do
  // not matter.
  auto inkIn = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Pixel p = at(x, y);
        if (p.r > 200 && p.g > 200 && p.b > 200) ++n;
      }
    return n;
  };

  // Uncovered, these points would show the game's pure red, 255. They are chosen to miss the
  // creative, the countdown and the close button.
  for (auto [x, y] : {std::pair{10, 10}, {530, 10}, {10, 700}, {270, 120}}) {
    Pixel p = at(x, y);
    EXPECT_LT(p.r, 40) << "the backdrop hides the game at " << x << "," << y;
    EXPECT_LT(p.g, 40);
  }
  Pixel creative = at(270, 700);
  EXPECT_GT(creative.r, 200);
  EXPECT_GT(creative.g, 100);
  EXPECT_LT(creative.b, 90);
  // Six pixels in from the left and bottom of the button's area searched below, so the sample
  // meets the face and not the caption.
  Pixel closeFace = at(372, 872);
  EXPECT_NEAR(closeFace.r, 64, 12);
  EXPECT_NEAR(closeFace.b, 77, 12);
  EXPECT_GT(inkIn(366, 866, 516, 936), 40) << "the close button's caption";
  EXPECT_GT(inkIn(30, 208, 510, 272), 100) << "the countdown";
}

}  // namespace
