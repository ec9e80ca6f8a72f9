// BaseScene: a logical scene; the scene manager runs its hooks around each change.
#pragma once

#include <string>

#include "engine/task/Task.h"

class BaseScene {
 public:
  virtual ~BaseScene() = default;

  virtual void OnPreload() {}
  virtual engine::Task OnBeforeEnter() { return engine::Task::Completed(); }
  virtual engine::Task OnEnter() { return engine::Task::Completed(); }
  virtual engine::Task OnExit() { return engine::Task::Completed(); }
  virtual engine::Task OnAfterExit() { return engine::Task::Completed(); }
  /// Once per frame while current, also before the entry has finished.
  virtual void OnUpdate() {}
  virtual void Destroy() {}
  virtual bool IsTitle() { return false; }

  /// The class name, as the change log line shows it.
  std::string SceneName() const;
};
