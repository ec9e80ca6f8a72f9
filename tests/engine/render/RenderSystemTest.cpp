// The render system over the null back end: what reaches the frame, pictures that fail, warming.
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/null/NullRenderBackend.h"
#include "tests/support/AllocationCounter.h"

namespace {

// The log sink is declared before the engine, so it exists before the engine is built and is
// destroyed after it. The members below depend on the same order.
class RenderSystemTest : public ::testing::Test {
 protected:
  engine::CaptureLogSink log;
  engine::Engine engine;
  // Ownership of the system and its back end passes to the engine, so this reference is good only
  // as long as the engine lives.
  engine::RenderSystem& render =
      engine.AddSystem(std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderBackend>()));

  // The x position doubles as the box's identity: DrawnBoxes reads it back out of the frame, so
  // give each box in a test a different x.
  engine::MeshRenderer& MakeBox(const char* name, float x) {
    engine::GameObject& g = engine::GameObject::Create(name);
    g.GetTransform().SetPosition({x, 0, 0});
    auto& r = g.AddComponent<engine::MeshRenderer>();
    r.material = material;
    return r;
  }

  /// The x of each box the last frame drew, in drawing order.
  std::vector<float> DrawnBoxes() {
    // Each call runs a whole engine frame, so changes made just before it are seen and time moves
    // on.
    engine.Frame();
    std::vector<float> xs;
    // Element 12 of the model matrix holds the x translation, so a box made at x = 2 comes back as
    // 2.
    for (const auto& i : render.LastFrame().Instances(engine::MeshKind::Box)) xs.push_back(i.model.m[12]);
    return xs;
  }

  std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>();
};

}  // namespace

TEST_F(RenderSystemTest, APictureThatFailsToLoadIsReportedOnceAndDrawsNothing) {
  const engine::Sprite missing{"Pictures/NoSuchPicture"};
  EXPECT_EQ(render.Texture(missing), 0u);
  EXPECT_EQ(render.Texture(missing), 0u) << "asked again, as every frame that shows it does";
  EXPECT_NE(render.Texture({"Pictures/Button"}), 0u) << "a shipped picture loads";
  // Comparing the whole list checks two things: two requests left one error, and the picture that
  // loaded left none.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"RenderSystem: Failed to load texture '" +
                                     engine::Resources::AssetPath("Pictures/NoSuchPicture.png") +
                                     "': cannot open the file."});
}

TEST_F(RenderSystemTest, OnlyActiveEnabledRenderersAndParticleSystemsReachTheFrame) {
  engine::MeshRenderer& a = MakeBox("A", 1);
  engine::MeshRenderer& b = MakeBox("B", 2);
  engine::MeshRenderer& c = MakeBox("C", 3);
  // This clears the pointer of one renderer only; the other boxes still share the fixture's
  // material. Were it drawn, a 4 would show up in the list.
  MakeBox("Bare", 4).material = nullptr;
  engine::GameObject& hidden = engine::GameObject::Create("Hidden");
  hidden.SetActive(false);
  engine::GameObject::Create("Child", &hidden.GetTransform()).AddComponent<engine::MeshRenderer>().material =
      material;
  EXPECT_EQ(DrawnBoxes(), (std::vector<float>{1, 2, 3}))
      << "no material, or an inactive parent, draws nothing";

  // Each box leaves the frame by a different route: a disabled component, an inactive object, a
  // destroyed object.
  b.SetEnabled(false);
  a.GetGameObject().SetActive(false);
  engine::Destroy(c.GetGameObject());
  EXPECT_TRUE(DrawnBoxes().empty());
  a.GetGameObject().SetActive(true);
  b.SetEnabled(true);
  hidden.SetActive(true);
  // C was destroyed for good, so the three are A, B and the child of Hidden, which is drawn for
  // the first time now that its parent is active.
  EXPECT_EQ(DrawnBoxes().size(), 3u) << "back in the frame once active and enabled again";

  auto& splash = engine::GameObject::Create("Splash").AddComponent<engine::ParticleSystem>();
  splash.Play();
  engine.Frame();
  EXPECT_EQ(render.LastFrame().particles.size(), static_cast<std::size_t>(splash.settings.burstCount));
  splash.GetGameObject().SetActive(false);
  engine.Frame();
  EXPECT_TRUE(render.LastFrame().particles.empty());
}

namespace {

/// Writes down what the render system asks of its back end, in order.
class RecordingBackend : public engine::NullRenderBackend {
 public:
  // The list belongs to the test, which reads it after the back end has been handed over, so it
  // must outlive the back end.
  explicit RecordingBackend(std::vector<std::string>& calls) : calls_(calls) {}
  int WarmSteps() const override { return 3; }
  void Warm(int step, int width, int height) override {
    calls_.push_back("warm " + std::to_string(step) + " " + std::to_string(width) + "x" +
                     std::to_string(height));
  }
  void Draw(const engine::RenderFrame& frame) override {
    calls_.push_back("draw");
    NullRenderBackend::Draw(frame);
  }
  engine::TextureId LoadTexture(const std::string& pngPath) override {
    // Only the file name is kept, so the expected calls don't depend on where the assets lie.
    calls_.push_back("load " + std::filesystem::path(pngPath).filename().string());
    return NullRenderBackend::LoadTexture(pngPath);
  }

 private:
  std::vector<std::string>& calls_;
};

}  // namespace

TEST(RenderSystemWarmUpTest, ThePicturesLoadInTheFirstFrameAndEachStepRunsOnceBeforeItsFramesDraw) {
  std::vector<std::string> calls;
  engine::Engine engine;
  auto& render =
      engine.AddSystem(std::make_unique<engine::RenderSystem>(std::make_unique<RecordingBackend>(calls)));
  engine.Frame();
  EXPECT_EQ(calls, std::vector<std::string>{"draw"}) << "nothing is warmed unless asked";

  // The list is cleared after this call, so loads made inside WarmUp itself would be lost and the
  // comparison would fail; they must happen in the first frame.
  render.WarmUp("Pictures");
  calls.clear();
  std::vector<std::string> pictures;
  for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::AssetPath("Pictures")))
    if (entry.path().extension() == ".png") pictures.push_back("load " + entry.path().filename().string());
  // A directory is listed in no particular order, so the names are sorted to match the order
  // expected of the loads.
  std::sort(pictures.begin(), pictures.end());
  ASSERT_FALSE(pictures.empty());
  const std::string size =
      std::to_string(engine::Screen::Width()) + "x" + std::to_string(engine::Screen::Height());
  std::vector<std::string> expected = pictures;
  for (std::string step : {"warm 0 " + size, std::string("draw"), "warm 1 " + size, std::string("draw"),
                           "warm 2 " + size, std::string("draw"), std::string("draw")})
    expected.push_back(step);
  // Three steps take three frames; the fourth must record a draw alone, showing that warming has
  // stopped.
  for (int frame = 0; frame < 4; ++frame) engine.Frame();
  EXPECT_EQ(calls, expected) << "every picture first, in name order; a step a frame, before the frame";
  EXPECT_EQ(render.WarmStepsLeft(), 0);
}

// The frame's particle list grew the first time more particles played at once than ever before:
// a rare crowd of effects allocated in the middle of play.
TEST_F(RenderSystemTest, EffectsPlayingTogetherForTheFirstTimeAllocateNothing) {
  std::vector<engine::ParticleSystem*> bursts;
  for (int i = 0; i < 6; ++i) {
    auto& ps = engine::GameObject::Create("Burst").AddComponent<engine::ParticleSystem>();
    ps.settings.burstCount = 20;
    bursts.push_back(&ps);
  }
  // Each plays once alone, then all are put away, as a pool of effects is.
  for (engine::ParticleSystem* ps : bursts) {
    // Playing alone, a burst puts at most 20 particles in the frame, so the 6 x 20 = 120 below is
    // a new peak for the particle list.
    ps->Play();
    while (ps->IsPlaying()) engine.Frame();
  }
  for (engine::ParticleSystem* ps : bursts) ps->GetGameObject().SetActive(false);
  // This frame handles the switch to inactive outside the measured part.
  engine.Frame();
  const long allocations = support::AllocationsDuring([&] {
    for (engine::ParticleSystem* ps : bursts) {
      ps->GetGameObject().SetActive(true);
      ps->Play();
    }
    engine.Frame();
  });
  // Without this count, zero allocations could just mean that nothing was drawn.
  EXPECT_EQ(render.LastFrame().particles.size(), 120u) << "all six bursts in one frame";
  EXPECT_EQ(allocations, 0);
}
