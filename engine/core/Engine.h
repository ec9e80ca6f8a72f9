// Engine: the object world, the systems and the frame loop; owns the clocks, the random
// generator, the scenes, the assets and the frame tasks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/AssetRegistry.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/FrameClock.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/TypeName.h"
#include "engine/task/TaskRunner.h"

namespace engine {

class Component;
class GameObject;
class Transform;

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
  /// While suspended, a frame only lets the systems listen for the way back and redraws.
  void Frame(double wallDelta = 0);
  void RunFrames(int count);

  /// Logs `text` as an error the first time this engine is told it, and stays quiet after: for
  /// a missing piece that would otherwise be reported every frame, or pass in silence.
  void ReportOnce(std::string_view text);

  /// Suspends play (the window lost focus or was minimised, a phone's app went to the
  /// background): from the next frame on, frames count no frame and advance no clock, run no
  /// fixed step, hook, task or tween, until Resume. The systems hear OnSuspend at once (sound
  /// pauses). Nothing more while suspended.
  void Suspend();
  /// Ends a suspension; the systems hear OnResume. Said during a suspended frame's input, that
  /// frame goes on as a whole one, its time the time since the last frame call: no jump.
  void Resume();
  bool Suspended() const { return suspended_; }

  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  TaskRunner& Tasks() { return tasks_; }
  /// The clocks, read through Time.
  FrameClock& Clock() { return clock_; }
  /// The seeded generator, read through Random.
  RandomGenerator& Randomness() { return random_; }
  /// Scene builders and loaded scenes, used through SceneManager.
  SceneRegistry& Scenes() { return scenes_; }
  /// Templates and data assets, used through Resources.
  AssetRegistry& Assets() { return assets_; }

  std::uint64_t FrameCount() const { return frameCount_; }
  /// Whether a Frame is running: code run between frames (a test's, the app loop's) acts
  /// before the next frame, FrameCount() + 1.
  bool InFrame() const { return inFrame_; }
  /// Number of live game objects (for tests and figures).
  std::size_t ObjectCount() const { return objects_.size(); }

  /// While one lives, the creation hooks of the objects made wait; they run when it ends, in
  /// the order the components were added, so a template's or a scene's tree is complete first.
  /// Batches nest: each runs the hooks of what was made during its own life.
  class CreationBatch {
   public:
    explicit CreationBatch(Engine& engine);
    ~CreationBatch();
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;

   private:
    Engine& engine_;
    std::size_t mark_;
  };

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend void Destroy(GameObject* object);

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

  /// Runs the creation hooks held since `mark` (a CreationBatch's end).
  void EndCreationBatch(std::size_t mark);

  struct HookList;
  /// Runs `hook` of each live, started component on `list`; one whose hook turned out to be
  /// Component's empty one (`hasHook` cleared) leaves the list.
  void RunListedHooks(HookList& list, void (Component::*hook)(), bool Component::*hasHook);

  /// Runs one hook of `c` through Failure::Guard, naming its object.
  static void RunHook(Component& c, void (Component::*hook)());

  // TaskHost: tasks live while their owning component is active, and fail like hooks do.
  bool OwnerLives(std::uint64_t owner) const override;
  bool RunStep(std::uint64_t owner, void (*step)(void*), void* context) override;

  FrameClock clock_;
  RandomGenerator random_;
  std::uint64_t frameCount_ = 0;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool suspended_ = false;

  std::vector<std::unique_ptr<GameObject>> objects_;
  /// The components one hook loop visits, in creation order. A component leaves by leaving a
  /// hole (null), so that a loop's indices stay put; holes close after the frame's destroys.
  struct HookList {
    std::vector<Component*> items;
    bool holes = false;
    void Leave(std::size_t i) {
      items[i] = nullptr;
      holes = true;
    }
    void Leave(const Component* c);
    void Close();
  };
  HookList unstarted_;   ///< not yet given OnStart
  HookList frameHooks_;  ///< OnFrame not yet found to be Component's empty one
  HookList fixedHooks_;  ///< the same for OnFixedStep
  // Weak: an object listed here may be freed first by a scene unload or an earlier destroy.
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<GameObject>> destroyBatch_;  ///< reused, so destroying does not allocate
  int creationBatches_ = 0;                    ///< CreationBatch depth
  std::vector<Ref<Component>> pendingCreated_;

  std::set<std::string, std::less<>> reported_;  ///< texts ReportOnce has logged
  SceneRegistry scenes_;
  std::vector<SceneRegistry::Operation> sceneOps_;  ///< reused by each frame's scene step
  AssetRegistry assets_;

  std::vector<std::function<void()>> startupHooks_;
  TaskRunner tasks_{*this};
  struct SystemEntry {
    std::unique_ptr<EngineSystem> system;
    std::string name;  ///< for log lines: "E PhysicsSystem: ..."
  };
  /// Calls one hook of every system, in the order added, each through Failure::Guard.
  template <class Call>
  void EachSystem(Call call);
  void AddSystemErased(std::size_t slot, std::size_t interfaceSlot, std::unique_ptr<EngineSystem> system,
                       std::string name);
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
  // A back end of an interface (`using SystemInterface = ...;` in the interface) is found under
  // the interface too, so callers reach whichever back end the set-up chose.
  std::size_t interfaceSlot = detail::SystemSlot<T>();
  if constexpr (requires { typename T::SystemInterface; }) {
    static_assert(std::is_base_of_v<typename T::SystemInterface, T>);
    interfaceSlot = detail::SystemSlot<typename T::SystemInterface>();
  }
  AddSystemErased(detail::SystemSlot<T>(), interfaceSlot, std::move(system), TypeName(typeid(ref)));
  return ref;
}

template <class T>
T* Engine::GetSystem() const {
  const std::size_t slot = detail::SystemSlot<T>();
  return slot < systemsBySlot_.size() ? static_cast<T*>(systemsBySlot_[slot]) : nullptr;
}

}  // namespace engine
