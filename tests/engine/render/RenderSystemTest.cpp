// The render system over the null back end: what reaches the frame, and pictures that fail.
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/null/NullRenderBackend.h"

namespace {

class RenderSystemTest : public ::testing::Test {
 protected:
  // Declared before the engine, so it is built first and destroyed last and is there for the
  // engine's whole life.
  engine::CaptureLogSink log;
  engine::Engine engine;
  // Default initialisers run in declaration order, so this must stay below `engine`. The system is
  // handed over through a unique_ptr and the fixture keeps only a reference.
  engine::RenderSystem& render =
      engine.AddSystem(std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderBackend>()));

  // The x position doubles as the box's identity: DrawnBoxes reads it back from the frame, so give
  // each box its own.
  engine::MeshRenderer& MakeBox(const char* name, float x) {
    engine::GameObject& g = engine::GameObject::Create(name);
    g.GetTransform().SetPosition({x, 0, 0});
    auto& r = g.AddComponent<engine::MeshRenderer>();
    r.material = material;
    return r;
  }

  /// The x of each box the last frame drew, in drawing order.
  std::vector<float> DrawnBoxes() {
    engine.Frame();
    std::vector<float> xs;
    // Element 12 of the model matrix is the x translation, the value MakeBox passed to
    // SetPosition.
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
  // The whole list is compared, so the second request for the missing picture and the successful
  // load must both add nothing to it.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"RenderSystem: Failed to load texture '" +
                                     engine::Resources::AssetPath("Pictures/NoSuchPicture.png") +
                                     "': cannot open the file."});
}

TEST_F(RenderSystemTest, OnlyActiveEnabledRenderersAndParticleSystemsReachTheFrame) {
  engine::MeshRenderer& a = MakeBox("A", 1);
  engine::MeshRenderer& b = MakeBox("B", 2);
  engine::MeshRenderer& c = MakeBox("C", 3);
  MakeBox("Bare", 4).material = nullptr;
  engine::GameObject& hidden = engine::GameObject::Create("Hidden");
  hidden.SetActive(false);
  // The child is active itself and has a material, so its inactive parent is the only thing that
  // keeps it out of the frame.
  engine::GameObject::Create("Child", &hidden.GetTransform()).AddComponent<engine::MeshRenderer>().material =
      material;
  EXPECT_EQ(DrawnBoxes(), (std::vector<float>{1, 2, 3}))
      << "no material, or an inactive parent, draws nothing";

  b.SetEnabled(false);
  a.GetGameObject().SetActive(false);
  // C is destroyed for good, while A and B are only switched off and can come back below.
  engine::Destroy(c.GetGameObject());
  EXPECT_TRUE(DrawnBoxes().empty());
  a.GetGameObject().SetActive(true);
  b.SetEnabled(true);
  hidden.SetActive(true);
  // The three are A, B and the child of Hidden, whose parent is now active. C is gone and Bare
  // still has no material.
  EXPECT_EQ(DrawnBoxes().size(), 3u) << "back in the frame once active and enabled again";

  auto& splash = engine::GameObject::Create("Splash").AddComponent<engine::ParticleSystem>();
  splash.Play();
  engine.Frame();
  // The first frame after Play already holds the full burst, so no particle may expire or be held
  // back before it is drawn.
  EXPECT_EQ(render.LastFrame().particles.size(), static_cast<std::size_t>(splash.settings.burstCount));
  splash.GetGameObject().SetActive(false);
  engine.Frame();
  EXPECT_TRUE(render.LastFrame().particles.empty());
}
