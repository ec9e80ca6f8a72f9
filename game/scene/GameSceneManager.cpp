/*
 * Runs a scene change as one task: the leaving scene exits, the screen fades out, views are
 * destroyed, and the next scene becomes current before its entry hooks run. The ready flag drops
 * requests made between a change's start and that swap. Init has to come first, as it makes the
 * fade and guard views used later.
 */
#include "game/scene/GameSceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/scene/InitializeScene.h"
#include "game/ui/FadeView.h"
#include "game/ui/GuardInputView.h"
#include "game/ui/UIViewManager.h"

void GameSceneManager::InitializeBeforeSceneLoad() {
  engine::Time::SetTargetFrameRate(30);
  finishInitializeBeforeSplashScreen = true;
}

void GameSceneManager::OnCreated() { Init(); }

void GameSceneManager::Init() {
  currentScene = nullptr;
  fadeView = UIViewManager::Instance().AddView<FadeView>("FadeView", false);
  guardInputView = UIViewManager::Instance().AddView<GuardInputView>("GuardInputView", false);
  guardInputView->GetGameObject().SetActive(false);
}

void GameSceneManager::OnStart() { StartTask(FirstFrameTask()); }

engine::Task GameSceneManager::FirstFrameTask() {
  co_await engine::NextFrame();
  while (!finishInitializeBeforeSplashScreen) co_await engine::NextFrame();
  // firstScene is read only after at least one frame's wait, so it can still be set once this
  // object has started.
  ChangeScene(firstScene ? firstScene() : std::make_shared<InitializeScene>());
}

void GameSceneManager::OnFrame() {
  // The leaving scene still gets frames during its exit and fade-out, until the change task swaps
  // currentScene.
  if (currentScene) currentScene->OnUpdate();
}

void GameSceneManager::ChangeScene(std::shared_ptr<BaseScene> nextScene) {
  if (!nextScene || !ready) return;
  ready = false;
  StartTask(ChangeSceneInternal(std::move(nextScene), FADE_INTERVAL));
}

engine::Task GameSceneManager::ChangeSceneInternal(std::shared_ptr<BaseScene> nextScene, float fadeTime) {
  std::shared_ptr<BaseScene> leaving = currentScene;
  engine::Log::Info("<color=yellow>" + (leaving ? leaving->SceneName() : std::string()) + "->" +
                    nextScene->SceneName() + "</color>");
  nextScene->OnPreload();
  if (leaving) {
    co_await leaving->OnExit();
    if (FadeView* fade = fadeView.Get()) co_await fade->FadeOut(fadeTime, nullptr);
    co_await leaving->OnAfterExit();
    leaving->Destroy();
  } else {
    // With no scene to leave, FadeIn gets 0 instead of 0.05 seconds.
    fadeTime = 0;
  }
  // Has to precede OnBeforeEnter, where GameScene adds its views; later, it would destroy those
  // too.
  UIViewManager::Instance().DestroyAll();
  // Memory sweep while the cover is up: assets nothing holds any more are released.
  engine::Resources::UnloadUnusedAssets();
  // Raised before the entry hooks: InitializeScene calls ChangeScene from its OnEnter, which would
  // be dropped if this were still false.
  ready = true;
  currentScene = nextScene;
  co_await nextScene->OnBeforeEnter();
  if (FadeView* fade = fadeView.Get()) co_await fade->FadeIn(fadeTime, nullptr);
  co_await nextScene->OnEnter();
}

void GameSceneManager::FadeOut(std::function<void()> onFinish, float fadeTime) {
  if (FadeView* fade = fadeView.Get()) StartTask(fade->FadeOut(fadeTime, std::move(onFinish)));
}

void GameSceneManager::FadeIn(std::function<void()> onFinish, float fadeTime) {
  if (FadeView* fade = fadeView.Get()) StartTask(fade->FadeIn(fadeTime, std::move(onFinish)));
}

void GameSceneManager::Guard(bool flag) { guardInputView->GetGameObject().SetActive(flag); }

engine::Task GameSceneManager::DelayTask(float delay, std::function<void()> onExec) {
  co_await engine::Seconds(delay);
  onExec();
}

void GameSceneManager::ExecuteDelay(float delay, std::function<void()> onExec) {
  // DelayTask calls onExec unchecked, and calling an empty std::function throws, so an empty one
  // stops here.
  if (!onExec) return;
  StartTask(DelayTask(delay, std::move(onExec)));
}

bool GameSceneManager::IsInTitle() const { return currentScene ? currentScene->IsTitle() : false; }
