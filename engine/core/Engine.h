// Engine: the object world, the clocks, the systems and the frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "engine/task/TaskRunner.h"

namespace engine {

class Component;
class GameObject;

enum class ClockMode {
  Fixed,  ///< every frame advances both clocks by 1 / target frame rate (headless, tests)
  Wall,   ///< frames follow the measured wall clock, capped at 1/3 s
};

struct EngineSettings {
  ClockMode clock = ClockMode::Fixed;
};

class Engine : private TaskHost {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The running engine; there is one at a time (making a second one throws).
  static Engine& Current();
  /// The running engine, or null between engines (for handles that may outlive one).
  static Engine* CurrentOrNull();

  /// Adds a system; systems take part in each step of the frame in the order added, and the
  /// engine owns them. One system per type (the type it is added as): a second of the same
  /// type throws std::logic_error. Log lines name it by its class.
  template <class T>
  T& AddSystem(std::unique_ptr<T> system);
  /// The system added as type T, or null when there is none. A table lookup, cheap enough for
  /// hot paths; keep the pointer only inside something the engine outlives (a component).
  template <class T>
  T* GetSystem() const;

  /// Hooks run by Boot() before the first scene loads.
  void AddStartupHook(std::function<void()> hook) { startupHooks_.push_back(std::move(hook)); }
  /// Runs the start-up hooks, then loads the boot scene at once (never unloaded).
  void Boot(std::string_view bootSceneName);

  /// One frame; `wallDelta` is the measured time since the last frame (Wall clock mode only).
  void Frame(double wallDelta = 0);
  void RunFrames(int count);

  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  TaskRunner& Tasks() { return tasks_; }
  std::uint64_t FrameCount() const { return frameCount_; }
  /// Number of live game objects (for tests and figures).
  std::size_t ObjectCount() const { return objects_.size(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class SceneManager;
  friend class Time;
  friend class Random;
  friend class Resources;
  friend class Template;
  friend void Destroy(GameObject* object);

  struct Clock {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0;
    double realtime = 0;
    double fixedAccumulator = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
  };

  // Object world.
  GameObject& NewObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent);
  void RegisterComponent(Component& c);
  void SetRoot(GameObject& g, Scene* scene, bool isRoot);
  void ActivationChanged(GameObject& root);
  void CreatedHook(Component& c);
  void TellLive(Component& c);
  void DestroyNow(GameObject& g);
  void ProcessDestroys();
  void CloseComponentHoles();

  // Scenes.
  Scene& LoadSceneNow(const std::string& name, bool boot);
  void UnloadSceneNow(Scene& scene);
  void ProcessSceneOps();

  // Creation scopes: hooks of objects made inside a template or scene build wait for its end.
  /// Returns the scope's mark: EndConstruction(mark) runs the hooks of what was made after it.
  std::size_t BeginConstruction();
  void EndConstruction(std::size_t mark);

  /// Runs one hook of `c` through Failure::Guard, naming its object.
  static void RunHook(Component& c, void (Component::*hook)());

  // TaskHost: tasks live while their owning component is active, and fail like hooks do.
  bool OwnerLives(std::uint64_t owner) const override;
  bool RunStep(std::uint64_t owner, void (*step)(void*), void* context) override;

  EngineSettings settings_;
  Clock clock_;
  std::uint64_t frameCount_ = 0;
  bool quitRequested_ = false;
  std::uint32_t randomState_ = 0x9e3779b9u;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  ///< creation order; null where destroyed
  bool componentHoles_ = false;         ///< components_ holds nulls to close
  // Weak: an object listed here may be freed first by a scene unload or an earlier destroy.
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<GameObject>> destroyBatch_;  ///< reused, so destroying does not allocate
  int constructionDepth_ = 0;
  std::vector<Ref<Component>> pendingCreated_;
  Scene* buildingScene_ = nullptr;

  std::vector<std::unique_ptr<Scene>> scenes_;  ///< load order
  Scene* activeScene_ = nullptr;
  std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
  struct SceneOp {
    bool load;
    std::string name;
    LoadSceneMode mode;
    AsyncOperation op;
  };
  std::vector<SceneOp> sceneOps_;

  std::string assetRoot_;
  struct AssetKey {
    std::type_index type;
    std::string path;
    bool operator<(const AssetKey& o) const { return type != o.type ? type < o.type : path < o.path; }
  };
  std::map<AssetKey, std::shared_ptr<void>> registeredAssets_;
  std::map<AssetKey, std::shared_ptr<void>> loadedAssets_;
  std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> loaders_;

  std::vector<std::function<void()>> startupHooks_;
  TaskRunner tasks_{*this};
  struct SystemEntry {
    std::unique_ptr<EngineSystem> system;
    std::string name;  ///< for log lines: "E PhysicsSystem: ..."
  };
  /// Calls one hook of every system, in the order added, each through Failure::Guard.
  template <class Call>
  void EachSystem(Call call);
  void AddSystemErased(std::size_t slot, std::unique_ptr<EngineSystem> system, std::string name);
  std::vector<SystemEntry> systems_;          ///< in frame order
  std::vector<EngineSystem*> systemsBySlot_;  ///< by SystemSlot<T>(); null where none
};

namespace detail {
std::size_t NextSystemSlot();
/// A small index per system type, so that finding a system is one array read.
template <class T>
std::size_t SystemSlot() {
  static const std::size_t slot = NextSystemSlot();
  return slot;
}
}  // namespace detail

template <class T>
T& Engine::AddSystem(std::unique_ptr<T> system) {
  static_assert(std::is_base_of_v<EngineSystem, T>);
  if (!system) throw std::invalid_argument("Failed to add a " + TypeName(typeid(T)) + ": none was given.");
  T& ref = *system;
  AddSystemErased(detail::SystemSlot<T>(), std::move(system), TypeName(typeid(ref)));
  return ref;
}

template <class T>
T* Engine::GetSystem() const {
  const std::size_t slot = detail::SystemSlot<T>();
  return slot < systemsBySlot_.size() ? static_cast<T*>(systemsBySlot_[slot]) : nullptr;
}

}  // namespace engine
