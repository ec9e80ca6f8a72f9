/*
 * Checks which picture a turning logo shows: a front face or the back, by its angle about the y
 * axis, with the front faces taken in turn. The tests build a logo whose pictures are known by
 * path, turn it either with a spinner or by setting its rotation, step frames and read the image's
 * sprite. An empty face list and a stopped game clock are covered too.
 */
#include "game/ui/FlipImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/LogoSpin.h"
#include "tests/support/EngineFixture.h"

namespace {

std::shared_ptr<const engine::Sprite> Picture(const std::string& path) {
  return std::make_shared<engine::Sprite>(engine::Sprite{path});
}

class FlipImageTest : public EngineFixture {
 protected:
  /// A logo turned by a LogoSpin at `degreesPerFrame` (0: no spinner), with faces F0..F2 and B.
  FlipImage& MakeLogo(float degreesPerFrame) {
    auto& go = engine::GameObject::Create<engine::RectTransform>("Logo");
    // The spinner takes degrees per second and the fixture steps 30 frames a second, so 40 degrees
    // a frame becomes 1200.
    if (degreesPerFrame != 0) go.AddComponent<LogoSpin>().degreesPerSecond = degreesPerFrame * 30;
    image = &go.AddComponent<engine::Image>();
    auto& flip = go.AddComponent<FlipImage>();
    flip.frontSpriteList = {Picture("F0"), Picture("F1"), Picture("F2")};
    flip.backSprite = Picture("B");
    return flip;
  }

  /// Runs `frames` frames and lists each picture the logo changed to.
  std::vector<std::string> Shown(int frames) {
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      const std::string now = image->sprite ? image->sprite->path : "none";
      // Repeats are folded: B on four frames running is listed once, and the first frame's picture
      // is listed even if it never changes.
      if (shown.empty() || shown.back() != now) shown.push_back(now);
    }
    return shown;
  }

  engine::Image* image = nullptr;
};

TEST_F(FlipImageTest, ASteadilyTurningLogoShowsFirstBackFirstBackSecondAndCycles) {
  // 45 frames make 1800 degrees, five full turns. That gives five backs and six fronts, the last
  // front starting at 280 degrees in frame 43.
  MakeLogo(40);  // 40 degrees a frame: a half turn every 4.5 frames, never on a boundary
  EXPECT_EQ(Shown(9 * 5),
            (std::vector<std::string>{"F0", "B", "F0", "B", "F1", "B", "F2", "B", "F0", "B", "F1"}));
}

TEST_F(FlipImageTest, TheLogoKeepsTurningWhileTheGameTimeIsStopped) {
  FlipImage& flip = MakeLogo(40);
  engine::Time::SetTimeScale(0);
  Frames(3);  // 120 degrees
  EXPECT_FALSE(flip.front);
  EXPECT_EQ(image->sprite->path, "B");
}

TEST_F(FlipImageTest, ALogoStoppedAt180DegreesKeepsTheBack) {
  FlipImage& flip = MakeLogo(0);
  Frames(2);
  ASSERT_EQ(image->sprite->path, "F0");
  flip.GetTransform().SetLocalRotation(engine::Quat::Euler(0, 180, 0));
  EXPECT_EQ(Shown(20), std::vector<std::string>{"B"});
  EXPECT_FALSE(flip.front);
  EXPECT_EQ(flip.CurrentFontSpriteIndex(), 0) << "no face was shown after a turn";
}

TEST_F(FlipImageTest, TheFaceIsTowardsTheViewerBelow90AndFrom270Degrees) {
  FlipImage& flip = MakeLogo(0);
  struct Case {
    float degrees;
    bool front;
  };
  // Negative angles wrap: -45 stands where 315 does and shows the front, -120 where 240 does and
  // shows the back.
  for (Case c : {Case{0, true}, Case{89, true}, Case{91, false}, Case{180, false}, Case{269, false},
                 Case{271, true}, Case{359, true}, Case{-45, true}, Case{-120, false}}) {
    flip.GetTransform().SetLocalRotation(engine::Quat::Euler(0, c.degrees, 0));
    Frames(1);
    EXPECT_EQ(flip.front, c.front) << c.degrees << " degrees";
  }
}

TEST_F(FlipImageTest, AnEmptyFaceListIsReportedOnceAndStopsTheLogo) {
  FlipImage& flip = MakeLogo(40);
  // No frame has run yet, so the list is already empty when the logo starts.
  flip.frontSpriteList.clear();
  Frames(10);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"Logo: Failed to start logo 'Logo': its face list is empty."});
  EXPECT_FALSE(flip.Enabled());
}

}  // namespace
