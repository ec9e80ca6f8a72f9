#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Failure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#ifndef TRIDROP_ASSETS_DIR
#define TRIDROP_ASSETS_DIR "assets"
#endif

namespace engine {

namespace {
Engine* g_engine = nullptr;
constexpr double STEP_SLACK = 1e-9;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Lifetime

Engine::Engine(EngineSettings settings) : settings_(settings) {
  if (g_engine) throw std::logic_error("Only one engine may run at a time.");
  g_engine = this;
  if (const char* env = std::getenv("TRIDROP_ASSETS")) assetRoot_ = env;
}

Engine::~Engine() {
  // Objects go first: their OnDestroyed hooks may still talk to systems and tasks.
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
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

std::size_t detail::NextSystemSlot() {
  static std::size_t next = 0;
  return next++;
}

void Engine::AddSystemErased(std::size_t slot, std::unique_ptr<EngineSystem> system, std::string name) {
  if (slot < systemsBySlot_.size() && systemsBySlot_[slot]) {
    throw std::logic_error("Failed to add a " + name + ": the engine has one already.");
  }
  if (slot >= systemsBySlot_.size()) systemsBySlot_.resize(slot + 1, nullptr);
  systemsBySlot_[slot] = system.get();
  systems_.push_back({std::move(system), std::move(name)});
}

Engine& Engine::Current() {
  if (!g_engine) throw std::logic_error("No engine is running.");
  return *g_engine;
}

Engine* Engine::CurrentOrNull() { return g_engine; }

void Engine::Boot(std::string_view bootSceneName) {
  if (!scenes_.empty()) throw std::logic_error("The engine has booted already.");
  for (auto& hook : startupHooks_) hook();
  LoadSceneNow(std::string(bootSceneName), true);
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::RunHook(Component& c, void (Component::*hook)()) {
  Failure::Guard(c.Name(), [&] { (c.*hook)(); });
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

void Engine::Frame(double wallDelta) {
  ++frameCount_;
  const double fixedFrame = 1.0 / std::max(1, clock_.targetFrameRate);
  double dt = settings_.clock == ClockMode::Fixed ? fixedFrame : std::clamp(wallDelta, 0.0, 1.0 / 3.0);
  clock_.unscaledDeltaTime = static_cast<float>(dt);
  clock_.deltaTime = static_cast<float>(dt * clock_.timeScale);
  clock_.time += static_cast<double>(clock_.deltaTime);
  clock_.realtime += dt;
  tasks_.BeginFrame(frameCount_, clock_.time);
  EachSystem([](EngineSystem& s) { s.OnBeginFrame(); });

  // 1. platform events, then pointer events to the UI
  EachSystem([](EngineSystem& s) { s.OnInput(); });

  // 2. fixed steps on scaled time: the components' hooks, then physics and its contacts
  clock_.fixedAccumulator += static_cast<double>(clock_.deltaTime);
  const double step = Time::FixedDeltaTime();
  while (clock_.fixedAccumulator + STEP_SLACK >= step) {
    clock_.fixedAccumulator -= step;
    clock_.inFixedStep = true;
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = components_[i];
      if (c && c->live_ && c->started_) RunHook(*c, &Component::OnFixedStep);
    }
    EachSystem([](EngineSystem& s) { s.OnFixedStep(Time::FixedDeltaTime()); });
    clock_.inFixedStep = false;
  }

  // 3. first-frame hooks, 4. per-frame hooks, in creation order
  std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->live_ && !c->started_) {
      c->started_ = true;
      RunHook(*c, &Component::OnStart);
    }
  }
  n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->live_ && c->started_) RunHook(*c, &Component::OnFrame);
  }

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
  Scene* scene = parent ? parent->GetGameObject().GetScene() : buildingScene_ ? buildingScene_ : activeScene_;
  if (!scene) {
    // Objects made before any scene (tests) live in an implicit boot scene.
    auto s = std::make_unique<Scene>();
    s->name_ = "Boot";
    s->boot_ = true;
    s->loaded_ = true;
    scene = s.get();
    activeScene_ = scene;
    scenes_.push_back(std::move(s));
  }
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject& g = *owned;
  g.name_ = std::move(name);
  g.engineIndex_ = objects_.size();
  objects_.push_back(std::move(owned));

  Transform& t = *transform;
  g.transform_ = &t;
  t.gameObject_ = &g;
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

void Engine::RegisterComponent(Component& c) { components_.push_back(&c); }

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

std::size_t Engine::BeginConstruction() {
  ++constructionDepth_;
  return pendingCreated_.size();
}

void Engine::EndConstruction(std::size_t mark) {
  --constructionDepth_;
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
  if (constructionDepth_ > 0) {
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
      auto pos = std::find(components_.begin(), components_.end(), c.get());
      if (pos != components_.end()) {
        *pos = nullptr;
        componentHoles_ = true;
      }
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
  // Destroyed components leave holes in the update list; a frame that destroyed nothing
  // does not walk it again.
  if (!componentHoles_) return;
  std::erase(components_, nullptr);
  componentHoles_ = false;
}

// ---------------------------------------------------------------------------------------------
// Scenes

Scene& Engine::LoadSceneNow(const std::string& name, bool boot) {
  auto it = sceneBuilders_.find(name);
  if (it == sceneBuilders_.end()) {
    throw std::runtime_error("Failed to load scene '" + name + "': no scene of that name is registered.");
  }
  auto s = std::make_unique<Scene>();
  s->name_ = name;
  s->boot_ = boot;
  Scene& scene = *s;
  scenes_.push_back(std::move(s));
  if (boot || !activeScene_) activeScene_ = &scene;
  Scene* previous = buildingScene_;
  buildingScene_ = &scene;
  const std::size_t mark = BeginConstruction();
  try {
    it->second(scene);
  } catch (...) {
    buildingScene_ = previous;
    EndConstruction(mark);
    throw;
  }
  buildingScene_ = previous;
  EndConstruction(mark);
  scene.loaded_ = true;
  return scene;
}

void Engine::UnloadSceneNow(Scene& scene) {
  // Another scene is active before the destruction hooks run, so that what they make (a splash,
  // a replacement) does not land in this one and outlive it.
  if (activeScene_ == &scene) {
    activeScene_ = nullptr;
    for (auto& s : scenes_)
      if (s.get() != &scene) {
        activeScene_ = s.get();
        break;
      }
  }
  // From the live list, not a copy: a hook may destroy a later root (freeing it) or add one.
  while (!scene.roots_.empty()) DestroyNow(*scene.roots_.front());
  scene.loaded_ = false;
  std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
  CloseComponentHoles();
}

void Engine::ProcessSceneOps() {
  std::vector<SceneOp> ops = std::move(sceneOps_);
  sceneOps_.clear();
  for (SceneOp& op : ops) {
    Failure::Guard("SceneManager", [&] {
      if (op.load) {
        if (op.mode == LoadSceneMode::Single) {
          std::vector<Scene*> others;
          for (auto& s : scenes_)
            if (!s->boot_) others.push_back(s.get());
          for (Scene* s : others) UnloadSceneNow(*s);
          // A single load replaces the game's scenes: what is made from now on belongs to it.
          activeScene_ = &LoadSceneNow(op.name, false);
        } else {
          LoadSceneNow(op.name, false);
        }
      } else {
        Scene* target = nullptr;
        for (auto& s : scenes_)
          if (s->name_ == op.name && !s->boot_) target = s.get();
        if (target) {
          UnloadSceneNow(*target);
        } else {
          Log::Warning("Failed to unload scene '" + op.name + "': it is not loaded.");
        }
      }
    });
    op.op.state_->done = true;
  }
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  Engine& e = Engine::Current();
  AsyncOperation op;
  e.sceneOps_.push_back({true, std::string(name), mode, op});
  return op;
}

AsyncOperation SceneManager::UnloadSceneAsync(std::string_view name) {
  Engine& e = Engine::Current();
  AsyncOperation op;
  e.sceneOps_.push_back({false, std::string(name), LoadSceneMode::Additive, op});
  return op;
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
  Engine::Current().sceneBuilders_[std::move(name)] = std::move(builder);
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : Engine::Current().scenes_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

Scene& SceneManager::GetActiveScene() {
  Engine& e = Engine::Current();
  if (!e.activeScene_) throw std::logic_error("No scene is loaded.");
  return *e.activeScene_;
}

void SceneManager::SetActiveScene(Scene& scene) { Engine::Current().activeScene_ = &scene; }

std::vector<Scene*> SceneManager::LoadedScenes() {
  std::vector<Scene*> out;
  for (auto& s : Engine::Current().scenes_) out.push_back(s.get());
  return out;
}

bool SceneManager::VisitActive(bool (*visit)(GameObject&, void*), void* context) {
  for (auto& s : Engine::Current().scenes_)
    for (std::size_t i = 0; i < s->roots_.size(); ++i)
      if (!s->roots_[i]->VisitSubtree(false, visit, context)) return false;
  return true;
}

GameObject* SceneManager::FindActiveObject(std::string_view name) {
  struct Ctx {
    std::string_view name;
    GameObject* found = nullptr;
  } ctx{name};
  VisitActive(
      [](GameObject& g, void* c) {
        auto& x = *static_cast<Ctx*>(c);
        if (g.Name() == x.name) x.found = &g;
        return x.found == nullptr;
      },
      &ctx);
  return ctx.found;
}

// ---------------------------------------------------------------------------------------------
// Templates and resources

GameObject& Template::Instantiate(Transform* parent) const {
  Engine& e = Engine::Current();
  const std::size_t mark = e.BeginConstruction();
  GameObject* root = nullptr;
  try {
    root = &root_(name_ + "(Clone)", parent);
    if (build_) build_(*root);
  } catch (...) {
    e.EndConstruction(mark);
    throw;
  }
  e.EndConstruction(mark);
  return *root;
}

void Resources::SetAssetRoot(std::string dir) { Engine::Current().assetRoot_ = std::move(dir); }

const std::string& Resources::AssetRoot() {
  Engine& e = Engine::Current();
  if (e.assetRoot_.empty()) e.assetRoot_ = TRIDROP_ASSETS_DIR;
  return e.assetRoot_;
}

std::string Resources::AssetPath(std::string_view relative) {
  return AssetRoot() + "/" + std::string(relative);
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
  Engine& e = Engine::Current();
  Engine::AssetKey key{type, std::string(path)};
  if (auto it = e.registeredAssets_.find(key); it != e.registeredAssets_.end()) return it->second;
  if (auto it = e.loadedAssets_.find(key); it != e.loadedAssets_.end()) return it->second;
  auto loader = e.loaders_.find(type);
  if (loader == e.loaders_.end()) return nullptr;
  std::shared_ptr<void> asset = loader->second(key.path);
  if (asset) e.loadedAssets_[key] = asset;
  return asset;
}

void Resources::RegisterErased(std::type_index type, std::string path, std::shared_ptr<void> asset) {
  Engine::Current().registeredAssets_[{type, std::move(path)}] = std::move(asset);
}

void Resources::RegisterLoaderErased(std::type_index type,
                                     std::function<std::shared_ptr<void>(const std::string&)> loader) {
  Engine::Current().loaders_[type] = std::move(loader);
}

void Resources::UnloadUnusedAssets() {
  std::erase_if(Engine::Current().loadedAssets_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

// ---------------------------------------------------------------------------------------------
// Time and random

float Time::DeltaTime() {
  const auto& c = Engine::Current().clock_;
  return c.inFixedStep ? FixedDeltaTime() : c.deltaTime;
}
float Time::UnscaledDeltaTime() { return Engine::Current().clock_.unscaledDeltaTime; }
float Time::TimeScale() { return Engine::Current().clock_.timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().clock_.timeScale = std::max(0.0f, scale); }
double Time::TimeSinceStart() { return Engine::Current().clock_.time; }
double Time::Realtime() { return Engine::Current().clock_.realtime; }
std::uint64_t Time::FrameCount() { return Engine::Current().frameCount_; }
int Time::TargetFrameRate() { return Engine::Current().clock_.targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Engine::Current().clock_.targetFrameRate = fps > 0 ? fps : 60; }

namespace {
std::uint32_t Next(std::uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}
}  // namespace

void Random::InitState(std::int32_t seed) {
  // splitmix-style scramble so that near seeds start far apart; never zero for xorshift.
  std::uint32_t z = static_cast<std::uint32_t>(seed) + 0x9e3779b9u;
  z = (z ^ (z >> 16)) * 0x85ebca6bu;
  z = (z ^ (z >> 13)) * 0xc2b2ae35u;
  z ^= z >> 16;
  Engine::Current().randomState_ = z ? z : 0x1234567u;
}

float Random::Value() {
  return static_cast<float>(Next(Engine::Current().randomState_) >> 8) * (1.0f / 16777216.0f);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uint32_t span = static_cast<std::uint32_t>(maxExclusive - minInclusive);
  return minInclusive + static_cast<int>(Next(Engine::Current().randomState_) % span);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
