#include "game/scene/GameSceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/task/TaskRunner.h"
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
  // When every hook of a change completes at once, the change runs to its end inside this call
  // and is ready again before it returns: a later request of the same frame is still the second
  // of that frame, and is dropped. A change's own steps may ask (the entering scene, from its
  // OnBeforeEnter or OnEnter), inside this call or when its task goes on. Code run between
  // frames (a test's) has that gap for its frame.
  engine::Engine& running = engine::Engine::Current();
  const std::uint64_t period = 2 * running.FrameCount() + (running.InFrame() ? 0 : 1);
  if (period == acceptedPeriod_ && changesStarting_ == 0 && !InAChangesOwnSteps()) return;
  ready = false;
  acceptedPeriod_ = period;
  ++changesStarting_;
  engine::TaskHandle change = StartTask(ChangeSceneInternal(std::move(nextScene), FADE_INTERVAL));
  --changesStarting_;
  std::erase_if(changes_, [](const engine::TaskHandle& h) { return h.IsDone(); });
  if (!change.IsDone()) changes_.push_back(change);
}

bool GameSceneManager::InAChangesOwnSteps() const {
  const std::uint64_t now = engine::Engine::Current().Tasks().RunningNow();
  return now != 0 && std::any_of(changes_.begin(), changes_.end(),
                                 [now](const engine::TaskHandle& h) { return h.Id() == now; });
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
