// GameSceneManager: the only driver of scene changes; forwards the frame to the current scene.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "game/scene/BaseScene.h"
#include "game/scene/SceneSingleton.h"

class FadeView;
class GuardInputView;

class GameSceneManager : public SceneSingleton<GameSceneManager> {
 public:
  /// Fade time in seconds handed to the fade view on a scene change.
  static constexpr float FADE_INTERVAL = 0.05f;

  /// The engine's start-up hook, before the first scene loads: 30 fps, and the flag raised.
  static void InitializeBeforeSceneLoad();
  static inline bool finishInitializeBeforeSplashScreen = false;

  /// Makes the first logical scene; unset, it is InitializeScene. The app may set it after the
  /// boot scene has loaded and before the first frame (the gallery replaces the boot's flow).
  std::function<std::shared_ptr<BaseScene>()> firstScene;

  void Init();
  /// Accepted only while ready, and once a frame (whatever the scenes' hooks take), except from
  /// within a change's own steps; the manager owns `nextScene` from here on. Returns at once.
  void ChangeScene(std::shared_ptr<BaseScene> nextScene);
  void FadeOut(std::function<void()> onFinish, float fadeTime);
  void FadeIn(std::function<void()> onFinish, float fadeTime);
  /// Shows (blocks all input below it) or hides the input guard.
  void Guard(bool flag);
  /// Calls `onExec` after `delay` seconds of scaled time, from the frame loop.
  void ExecuteDelay(float delay, std::function<void()> onExec);
  bool IsInTitle() const;

  BaseScene* CurrentScene() const { return currentScene.get(); }
  bool Ready() const { return ready; }
  engine::Ref<FadeView> GetFadeView() const { return fadeView; }
  engine::Ref<GuardInputView> GetGuardInputView() const { return guardInputView; }

  void OnCreated() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Task FirstFrameTask();
  engine::Task ChangeSceneInternal(std::shared_ptr<BaseScene> nextScene, float fadeTime);
  static engine::Task DelayTask(float delay, std::function<void()> onExec);
  /// Whether the step running now is one of a change task's own (its scenes' hooks included).
  bool InAChangesOwnSteps() const;

  // Shared: a change task keeps its scenes alive to its last step, also after a later
  // change has replaced them as current.
  std::shared_ptr<BaseScene> currentScene;
  bool ready = true;
  std::uint64_t acceptedPeriod_ = UINT64_MAX;  // when the last change was accepted: see ChangeScene
  int changesStarting_ = 0;                    // changes running their first steps inside ChangeScene
  std::vector<engine::TaskHandle> changes_;    // change tasks that went on past ChangeScene
  engine::Ref<FadeView> fadeView;
  engine::Ref<GuardInputView> guardInputView;
};
