// The boot scene: the long-lived scene components and the root of all views.
#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "game/scene/GameSceneManager.h"
#include "game/stage/CameraManager.h"

namespace content {

namespace {
// The camera frames the play plane z = 0 from above the launch line (y = 30) to below the
// loss line (y = -25), and the blocks' homes (x = -6 .. 18 at y = -20), looking along +z.
constexpr engine::Vec3 CAMERA_POSITION{3.0f, 2.5f, -57.0f};
constexpr float CAMERA_FOV = 60.0f;
}  // namespace

void RegisterBootScene() {
  engine::SceneManager::RegisterScene(BOOT_SCENE, [](engine::Scene&) {
    using engine::GameObject;
    // RootUI first: the scene manager's creation step adds views under it.
    GameObject::Create("RootUI");

    GameObject& rig = GameObject::Create("CameraRig");
    auto& cameraManager = rig.AddComponent<Utils::CameraManager>();
    GameObject& cam = GameObject::Create("MainCamera", &rig.GetTransform());
    cam.GetTransform().SetLocalPosition(CAMERA_POSITION);
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.fieldOfView = CAMERA_FOV;
    camera.nearClipPlane = 1.0f;
    camera.farClipPlane = 200.0f;
    cameraManager.SetCamera(&camera);

    GameObject::Create("GameSceneManager").AddComponent<GameSceneManager>();
  });
}

}  // namespace content
