// The boot scene: the long-lived scene components and the root of all views.
#include <string>

#include "content/Content.h"
#include "content/Palette.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/ads/AdsManager.h"
#include "game/effect/EffectManager.h"
#include "game/scene/GameSceneManager.h"
#include "game/sound/SoundManager.h"
#include "game/stage/BallManager.h"
#include "game/stage/BallPool.h"
#include "game/stage/CameraManager.h"

namespace content {

namespace {

// The camera frames the play plane from above the launch line to below the dead line, and the
// blocks' homes (see PlayField), looking along +z.
constexpr engine::Vec3 CAMERA_POSITION{3.0f, 2.5f, -57.0f};
constexpr float CAMERA_FOV = 60.0f;

// The clip list: name, volume. Goals chime a little softer than the buttons click, since
// many can ring at once.
struct ClipEntry {
  const char* name;
  float volume;
};
constexpr ClipEntry CLIPS[] = {
    {"Decide", 0.9f},
    {"Cancel", 0.9f},
    {"Inactive", 0.8f},
    {"Operatable", 0.7f},
    {"GoalRed", 0.75f},
    {"GoalGreen", 0.75f},
    {"GoalBlue", 0.75f},
    {"Result", 1.0f},
    {"Failed", 0.9f},
    // A block picked up and let go, and a ball in a goal of another colour.
    {"Pick", 0.7f},
    {"Drop", 0.7f},
    {"Wrong", 0.8f},
};
constexpr int AUDIO_SOURCES = 8;

// The ad units the advertising network knows this game by.
constexpr const char* REWARD_UNIT_ANDROID = "tridrop-android-reward";
constexpr const char* REWARD_UNIT_IOS = "tridrop-ios-reward";
constexpr const char* BANNER_UNIT_ANDROID = "tridrop-android-banner";
constexpr const char* BANNER_UNIT_IOS = "tridrop-ios-banner";

void MakeCamera(engine::GameObject& rig) {
  auto& cameraManager = rig.AddComponent<Utils::CameraManager>();
  engine::GameObject& cam = engine::GameObject::Create("MainCamera", &rig.GetTransform());
  cam.GetTransform().SetLocalPosition(CAMERA_POSITION);
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.fieldOfView = CAMERA_FOV;
  camera.nearClipPlane = 1.0f;
  camera.farClipPlane = 200.0f;
  cameraManager.SetCamera(&camera);
}

void MakeBalls() {
  engine::GameObject& managerObject = engine::GameObject::Create("BallManager");
  engine::GameObject& poolObject = engine::GameObject::Create("BallPool", &managerObject.GetTransform());
  auto& pool = poolObject.AddComponent<BallPool>();
  pool.ballTemplate = BallTemplate();
  auto& manager = managerObject.AddComponent<BallManager>();
  manager.pool = &pool;
  manager.colorInfoList = {{ColorType::Red, MaterialOf(ColorType::Red)},
                           {ColorType::Green, MaterialOf(ColorType::Green)},
                           {ColorType::Blue, MaterialOf(ColorType::Blue)}};
}

void MakeAds() {
  auto& ads = engine::GameObject::Create("AdsManager").AddComponent<AdsManager>();
  ads.rewardAdUnit = {REWARD_UNIT_ANDROID, REWARD_UNIT_IOS};
  ads.bannerAdUnit = {BANNER_UNIT_ANDROID, BANNER_UNIT_IOS};
}

void MakeSound() {
  engine::GameObject& g = engine::GameObject::Create("SoundManager");
  auto& sound = g.AddComponent<SoundManager>();
  for (const ClipEntry& c : CLIPS) {
    auto clip = engine::Resources::Load<engine::AudioClip>(std::string("Sounds/") + c.name);
    sound.audioClipContainerList.push_back({c.name, clip, c.volume});
  }
  for (int i = 0; i < AUDIO_SOURCES; ++i) {
    engine::GameObject& voice =
        engine::GameObject::Create("AudioSource" + std::to_string(i), &g.GetTransform());
    sound.audioSourceList.push_back(&voice.AddComponent<engine::AudioSource>());
  }
}

}  // namespace

void RegisterBootEngineScene() {
  engine::SceneManager::RegisterScene(BOOT_SCENE, [](engine::Scene&) {
    // RootUI and the camera first: the scene manager's creation step adds views under the
    // root, and a view drawn in camera space asks the rig for its camera.
    engine::GameObject::Create("RootUI");
    MakeCamera(engine::GameObject::Create("CameraRig"));
    MakeBalls();
    MakeSound();
    MakeAds();
    engine::GameObject::Create("EffectManager").AddComponent<EffectManager>();
    engine::GameObject::Create("GameSceneManager").AddComponent<GameSceneManager>();
  });
}

}  // namespace content
