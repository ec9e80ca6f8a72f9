// The title environment: a backdrop of tilted bars the demo balls tumble down, and the spawner.
#include "content/Content.h"
#include "content/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/scene/Title.h"
#include "game/scene/TitleScene.h"

namespace content {

namespace {

// The stream starts above the top edge in the middle of the screen (the camera looks at x = 3)
// and zig-zags down behind the title view, off bars that stand still and make no sound.
constexpr engine::Vec3 RELEASE_POINT{3.4f, 34.0f, 0.0f};
constexpr float FIRST_INTERVAL = 0.5f;

struct Bar {
  engine::Vec3 position;
  float degrees;  ///< about z; positive tilts the right end up
  float length;
};
// Clear of the name (y 10 to 17) and of the play button (y -19 to -11): the stream tumbles down
// the middle between them and falls out behind the button.
constexpr Bar BARS[] = {
    {{4.0f, 23.0f, 0}, 16.0f, 7.0f},
    {{-3.0f, 6.0f, 0}, -16.0f, 8.0f},
    {{8.0f, -4.0f, 0}, 14.0f, 7.0f},
};

void MakeBar(const Bar& bar) {
  engine::GameObject& g = engine::GameObject::Create("TitleBar");
  g.GetTransform().SetPosition(bar.position);
  g.GetTransform().SetRotation(engine::Quat::Euler(0, 0, bar.degrees));
  g.GetTransform().SetLocalScale({bar.length, 0.8f, 2.0f});
  g.AddComponent<engine::BoxCollider>().material = {0.45f, 0.3f};
  auto& renderer = g.AddComponent<engine::MeshRenderer>();
  renderer.mesh = engine::MeshKind::Box;
  renderer.material = BlockMaterial();
}

}  // namespace

void RegisterTitleEngineScene() {
  engine::SceneManager::RegisterScene(TitleScene::TITLE_SCENE, [](engine::Scene&) {
    for (const Bar& bar : BARS) MakeBar(bar);
    auto& title = engine::GameObject::Create("Title").AddComponent<Title>();
    title.generatePosition = RELEASE_POINT;
    title.generateInterval = FIRST_INTERVAL;
  });
}

}  // namespace content
