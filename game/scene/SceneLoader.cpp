/*
 * Passes scene loads and unloads by name to the engine; a load returns its operation at once, an
 * unload waits frame by frame.
 */
#include "game/scene/SceneLoader.h"

engine::AsyncOperation SceneLoader::LoadAsync(std::string_view sceneName, engine::LoadSceneMode mode) {
  return LoadAsyncGeneral(sceneName, mode);
}

engine::AsyncOperation SceneLoader::LoadAsyncGeneral(std::string_view sceneName, engine::LoadSceneMode mode) {
  return engine::SceneManager::LoadSceneAsync(sceneName, mode);
}

// Taken by value, so the name stays valid while the coroutine is suspended.
engine::Task SceneLoader::UnloadAsync(std::string sceneName) {
  engine::AsyncOperation op = engine::SceneManager::UnloadSceneAsync(sceneName);
  while (!op.IsDone()) co_await engine::NextFrame();
}
