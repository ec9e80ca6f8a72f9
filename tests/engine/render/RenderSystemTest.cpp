// The render system over the null back end: what reaches the frame, and pictures that fail.
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/null/NullRenderBackend.h"

namespace {

class RenderSystemTest : public ::testing::Test {
 protected:
  engine::CaptureLogSink log;
  engine::Engine engine;
  engine::RenderSystem& render =
      engine.AddSystem(std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderBackend>()));
};

}  // namespace

TEST_F(RenderSystemTest, APictureThatFailsToLoadIsReportedOnceAndDrawsNothing) {
  const engine::Sprite missing{"Pictures/NoSuchPicture"};
  EXPECT_EQ(render.Texture(missing), 0u);
  EXPECT_EQ(render.Texture(missing), 0u) << "asked again, as every frame that shows it does";
  EXPECT_NE(render.Texture({"Pictures/Button"}), 0u) << "a shipped picture loads";
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"RenderSystem: Failed to load texture '" +
                                     engine::Resources::AssetPath("Pictures/NoSuchPicture.png") +
                                     "': cannot open the file."});
}
