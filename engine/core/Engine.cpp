#include "engine/core/Engine.h"
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Failure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
Engine* g_engine = nullptr;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Lifetime

Engine::Engine(EngineSettings settings) : clock_(settings.clock) {
  if (g_engine) throw std::logic_error("Only one engine may run at a time.");
  g_engine = this;
}

Engine::~Engine() {
  // Objects go first: their OnDestroyed hooks may still talk to systems and tasks.
  const auto& scenes = scenes_.Loaded();
  for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
    std::vector<GameObject*> roots = (*it)->roots_;
    for (GameObject* g : roots) DestroyNow(*g);
  }
  while (!objects_.empty()) DestroyNow(*objects_.back());
  tasks_.Clear();
  // Systems go last, latest first; none can be found any more while they are torn down.
  systemsBySlot_.clear();
  while (!systems_.empty()) systems_.pop_back();
  g_engine = nullptr;
}

void Engine::ReportOnce(std::string_view text) {
  if (reported_.contains(text)) return;
  reported_.emplace(text);
  Log::Error(text);
}

std::size_t detail::NextSystemSlot() {
  static std::size_t next = 0;
  return next++;
}

void Engine::AddSystemErased(std::size_t slot, std::size_t interfaceSlot,
                             std::unique_ptr<EngineSystem> system, std::string name) {
  for (std::size_t s : {slot, interfaceSlot}) {
    if (s < systemsBySlot_.size() && systemsBySlot_[s]) {
      throw std::logic_error("Failed to add a " + name + ": the engine has one already.");
    }
  }
  systemsBySlot_.resize(std::max({systemsBySlot_.size(), slot + 1, interfaceSlot + 1}), nullptr);
  systemsBySlot_[slot] = system.get();
  systemsBySlot_[interfaceSlot] = system.get();
  systems_.push_back({std::move(system), std::move(name)});
}

Engine& Engine::Current() {
  if (!g_engine) throw std::logic_error("No engine is running.");
  return *g_engine;
}

Engine* Engine::CurrentOrNull() { return g_engine; }

void Engine::Boot(std::string_view bootSceneName) {
  if (!scenes_.Loaded().empty()) throw std::logic_error("The engine has booted already.");
  for (auto& hook : startupHooks_) hook();
  LoadSceneNow(std::string(bootSceneName), true);
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::RunHook(Component& c, void (Component::*hook)()) {
  Failure::Guard([&] { return std::string_view(c.Name()); }, [&] { (c.*hook)(); });
}

bool Engine::OwnerLives(std::uint64_t owner) const {
  auto* c = static_cast<Component*>(Object::Resolve(ObjectId::FromPacked(owner)));
  return c && c->GetGameObject().ActiveInHierarchy();
}

bool Engine::RunStep(std::uint64_t owner, void (*step)(void*), void* context) {
  // A task owned by nobody, or whose owner is gone by the time it failed, is named "task".
  auto* c = owner ? static_cast<Component*>(Object::Resolve(ObjectId::FromPacked(owner))) : nullptr;
  return Failure::Guard(c ? std::string_view(c->Name()) : std::string_view("task"), [&] { step(context); });
}

void Engine::Suspend() {
  if (suspended_) return;
  suspended_ = true;
  EachSystem([](EngineSystem& s) { s.OnSuspend(); });
}

void Engine::Resume() {
  if (!suspended_) return;
  suspended_ = false;
  EachSystem([](EngineSystem& s) { s.OnResume(); });
}

void Engine::Frame(double wallDelta) {
  if (suspended_) {
    // Nothing counts while suspended, so a recording made across a pause replays as if there had
    // been none: the frames around it keep their numbers and their times.
    EachSystem([](EngineSystem& s) { s.OnSuspendedInput(); });
    if (suspended_) {
      EachSystem([](EngineSystem& s) { s.OnDraw(); });
      return;
    }
  }
  struct InFrame {
    bool& flag;
    explicit InFrame(bool& f) : flag(f) { flag = true; }
    ~InFrame() { flag = false; }
  } inFrame(inFrame_);
  ++frameCount_;
  clock_.BeginFrame(wallDelta);
  tasks_.BeginFrame(frameCount_, clock_.TimeSinceStart());
  EachSystem([](EngineSystem& s) { s.OnBeginFrame(); });

  // 1. platform events, then pointer events to the UI
  EachSystem([](EngineSystem& s) { s.OnInput(); });

  // 2. fixed steps on scaled time: the components' hooks, then physics and its contacts
  while (clock_.BeginFixedStep()) {
    RunListedHooks(fixedHooks_, &Component::OnFixedStep, &Component::fixedStepHook_);
    EachSystem([](EngineSystem& s) { s.OnFixedStep(FrameClock::FIXED_DELTA_TIME); });
    clock_.EndFixedStep();
  }

  // 3. first-frame hooks, 4. per-frame hooks, in creation order
  std::size_t n = unstarted_.items.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = unstarted_.items[i];
    if (c && c->live_) {
      c->started_ = true;
      unstarted_.Leave(i);
      RunHook(*c, &Component::OnStart);
    }
  }
  RunListedHooks(frameHooks_, &Component::OnFrame, &Component::frameHook_);

  // 5. frame tasks
  tasks_.Tick();

  // 6. tweens
  EachSystem([](EngineSystem& s) { s.OnAnimate(); });

  // 7. deferred destroys and scene operations. The destroys asked for during the frame go
  // first, while the scenes they live in are still loaded; those that the scene operations'
  // own hooks ask for (an unloaded object's OnDestroyed, a new scene's OnCreated) go after,
  // so that they too are done by the end of this frame.
  ProcessDestroys();
  ProcessSceneOps();
  ProcessDestroys();

  // 8. draw
  EachSystem([](EngineSystem& s) { s.OnDraw(); });
}

template <class Call>
void Engine::EachSystem(Call call) {
  // Index loop: a system's hook may add a system, which then takes part from the next step.
  for (std::size_t i = 0, n = systems_.size(); i < n; ++i) {
    SystemEntry& entry = systems_[i];
    Failure::Guard(entry.name, [&] { call(*entry.system); });
  }
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) Frame();
}

// ---------------------------------------------------------------------------------------------
// Objects and components

GameObject& Engine::NewObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
  Scene* scene = parent ? parent->GetGameObject().GetScene() : &scenes_.SceneForNewRoot();
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject& g = *owned;
  g.name_ = std::move(name);
  g.engineIndex_ = objects_.size();
  objects_.push_back(std::move(owned));

  Transform& t = *transform;
  g.transform_ = &t;
  t.gameObject_ = &g;
  t.transform_ = &t;
  g.components_.push_back(std::move(transform));
  RegisterComponent(t);

  g.scene_ = scene;
  if (parent) {
    t.parent_ = parent;
    parent->children_.push_back(&t);
    g.activeInHierarchy_ = parent->GetGameObject().ActiveInHierarchy();
  } else {
    scene->roots_.push_back(&g);
  }
  if (g.activeInHierarchy_) CreatedHook(t);
  return g;
}

void Engine::RunListedHooks(HookList& list, void (Component::*hook)(), bool Component::*hasHook) {
  // Index loop over the count at the start: components added by a hook join from the next frame.
  const std::size_t n = list.items.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list.items[i];
    if (!c || !c->live_ || !c->started_) continue;
    RunHook(*c, hook);
    if (!(c->*hasHook)) list.Leave(i);
  }
}

void Engine::RegisterComponent(Component& c) {
  unstarted_.items.push_back(&c);
  frameHooks_.items.push_back(&c);
  fixedHooks_.items.push_back(&c);
}

void Engine::HookList::Leave(const Component* c) {
  auto pos = std::find(items.begin(), items.end(), c);
  if (pos != items.end()) Leave(static_cast<std::size_t>(pos - items.begin()));
}

void Engine::HookList::Close() {
  if (!holes) return;
  std::erase(items, nullptr);
  holes = false;
}

void Engine::SetRoot(GameObject& g, Scene* scene, bool isRoot) {
  Scene* old = g.scene_;
  if (old) std::erase(old->roots_, &g);
  if (isRoot && scene) scene->roots_.push_back(&g);
  if (scene != old) {
    g.VisitSubtree(
        true,
        [](GameObject& o, void* s) {
          o.scene_ = static_cast<Scene*>(s);
          return true;
        },
        scene);
  }
}

Engine::CreationBatch::CreationBatch(Engine& engine) : engine_(engine), mark_(engine.pendingCreated_.size()) {
  ++engine_.creationBatches_;
}

Engine::CreationBatch::~CreationBatch() { engine_.EndCreationBatch(mark_); }

void Engine::EndCreationBatch(std::size_t mark) {
  --creationBatches_;
  // Each scope runs the creation hooks of its own components when it ends, also when it is
  // nested (a template instantiated by a scene's builder is created before Instantiate returns).
  // In the order the components were added; a hook may add more, which run here too.
  for (std::size_t i = mark; i < pendingCreated_.size(); ++i) {
    Component* c = pendingCreated_[i].Get();
    if (!c || c->created_ || !c->GetGameObject().ActiveInHierarchy()) continue;
    c->created_ = true;
    RunHook(*c, &Component::OnCreated);
    TellLive(*c);
  }
  pendingCreated_.resize(mark);
}

void Engine::CreatedHook(Component& c) {
  if (c.created_) return;
  if (creationBatches_ > 0) {
    pendingCreated_.push_back(Ref<Component>(&c));
    return;
  }
  c.created_ = true;
  RunHook(c, &Component::OnCreated);
  TellLive(c);
}

void Engine::TellLive(Component& c) {
  bool live = c.created_ && c.enabled_ && c.gameObject_->ActiveInHierarchy() && !c.gameObject_->destroying_;
  if (live == c.live_) return;
  c.live_ = live;
  if (live) {
    RunHook(c, &Component::OnActivated);
  } else {
    RunHook(c, &Component::OnDeactivated);
  }
}

void Engine::ActivationChanged(GameObject& root) {
  struct Walk {
    static void Run(Engine& e, GameObject& g) {
      GameObject* p = g.ParentObject();
      bool active = g.activeSelf_ && (!p || p->activeInHierarchy_);
      if (active != g.activeInHierarchy_) {
        g.activeInHierarchy_ = active;
        // Index loop: a hook may add components to this object.
        for (std::size_t i = 0; i < g.components_.size(); ++i) {
          Component& c = *g.components_[i];
          if (active && !c.created_) {
            e.CreatedHook(c);
          } else {
            e.TellLive(c);
          }
          // Tasks end with their owner's activity at once, not at the next task step: an object
          // switched off and on again within a frame (a pooled one) must not carry old tasks on.
          if (!active) e.tasks_.StopOwner(c.Id().Packed());
        }
      }
      for (std::size_t i = 0; i < g.transform_->children_.size(); ++i)
        Run(e, g.transform_->children_[i]->GetGameObject());
    }
  };
  Walk::Run(*this, root);
}

void Engine::DestroyNow(GameObject& root) {
  // Hooks first, for the whole tree, while everything still answers.
  std::vector<GameObject*> tree;
  root.VisitSubtree(
      true,
      [](GameObject& g, void* v) {
        static_cast<std::vector<GameObject*>*>(v)->push_back(&g);
        return true;
      },
      &tree);
  for (GameObject* g : tree) g->destroying_ = true;
  for (GameObject* g : tree) {
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      TellLive(c);
      if (c.created_) RunHook(c, &Component::OnDestroyed);
      tasks_.StopOwner(c.Id().Packed());
    }
  }
  // Detach the root, then free children before parents.
  if (Transform* p = root.transform_->parent_) {
    std::erase(p->children_, root.transform_);
  } else if (root.scene_) {
    std::erase(root.scene_->roots_, &root);
  }
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* g = *it;
    for (auto& c : g->components_) {
      // The hook lists are short (hookless components leave them after one call); a started
      // component is on no list of the unstarted.
      if (!c->started_) unstarted_.Leave(c.get());
      frameHooks_.Leave(c.get());
      fixedHooks_.Leave(c.get());
    }
    std::size_t idx = g->engineIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[idx]);
    if (idx + 1 != objects_.size()) {
      objects_[idx] = std::move(objects_.back());
      objects_[idx]->engineIndex_ = idx;
    }
    objects_.pop_back();
    owned.reset();
  }
}

void Engine::ProcessDestroys() {
  while (!pendingDestroy_.empty()) {
    // Destruction hooks may destroy more: those go to the emptied list and the next round.
    destroyBatch_.swap(pendingDestroy_);
    for (const Ref<GameObject>& r : destroyBatch_)
      if (GameObject* g = r.Get()) DestroyNow(*g);
    destroyBatch_.clear();
  }
  CloseComponentHoles();
}

void Engine::CloseComponentHoles() {
  // Destroyed, started and hookless components leave holes in the hook lists; a list without
  // holes is not walked again.
  unstarted_.Close();
  frameHooks_.Close();
  fixedHooks_.Close();
}

// ---------------------------------------------------------------------------------------------
// Scenes

Scene& Engine::LoadSceneNow(const std::string& name, bool boot) {
  const SceneBuilder* builder = scenes_.Builder(name);
  if (!builder) {
    throw std::runtime_error("Failed to load scene '" + name + "': no scene of that name is registered.");
  }
  Scene& scene = scenes_.Add(name, boot);
  {
    CreationBatch batch(*this);
    // Declared after the batch, so it ends first: objects the creation hooks make do not join
    // the scene being built but the active one, as anywhere else.
    struct Building {
      SceneRegistry& scenes;
      Scene* previous;
      ~Building() { scenes.SetBuilding(previous); }
    } building{scenes_, scenes_.Building()};
    scenes_.SetBuilding(&scene);
    (*builder)(scene);
  }
  scene.loaded_ = true;
  return scene;
}

void Engine::UnloadSceneNow(Scene& scene) {
  // Another scene is active before the destruction hooks run, so that what they make (a splash,
  // a replacement) does not land in this one and outlive it.
  scenes_.ActivateOtherThan(scene);
  // From the live list, not a copy: a hook may destroy a later root (freeing it) or add one.
  while (!scene.roots_.empty()) DestroyNow(*scene.roots_.front());
  scene.loaded_ = false;
  scenes_.Remove(scene);
  CloseComponentHoles();
}

void Engine::ProcessSceneOps() {
  scenes_.TakeOperations(sceneOps_);
  for (SceneRegistry::Operation& op : sceneOps_) {
    Failure::Guard("SceneManager", [&] {
      if (op.load && op.mode == LoadSceneMode::Single) {
        std::vector<Scene*> others;
        for (const auto& s : scenes_.Loaded())
          if (!s->IsBoot()) others.push_back(s.get());
        for (Scene* s : others) UnloadSceneNow(*s);
        // A single load replaces the game's scenes: what is made from now on belongs to it.
        scenes_.SetActive(LoadSceneNow(op.name, false));
      } else if (op.load) {
        LoadSceneNow(op.name, false);
      } else if (Scene* target = scenes_.FindUnloadable(op.name)) {
        UnloadSceneNow(*target);
      } else {
        Log::Warning("Failed to unload scene '" + op.name + "': it is not loaded.");
      }
    });
    op.done.state_->done = true;
  }
  sceneOps_.clear();
}

}  // namespace engine
