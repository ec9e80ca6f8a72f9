/*
 * Drives scene loading, unloading and lookup through whole frames of a running engine. A test
 * registers a scene builder, asks SceneManager for a load or unload, and then runs frames, because
 * a request takes effect only inside a frame. Probes placed in the scenes write their hooks to one
 * shared journal, which the tests empty between steps to compare one stage at a time. The fixture
 * has already booted a small scene, which stays loaded beside whatever a test adds.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Ref;
using engine::SceneManager;
using Lines = std::vector<std::string>;

namespace {

// Has no behaviour of its own; it gives FindFirst a component type that only these tests attach.
class Marker : public engine::Component {};

// Destroys a sibling root from its destruction hook, or spawns a new object there.
class OnDestroyedDoes : public engine::Component {
 public:
  OnDestroyedDoes(Ref<GameObject> victim, bool spawn) : victim(victim), spawn(spawn) {}
  void OnDestroyed() override {
    // A Ref turns false once its object is destroyed, so a victim that went first is skipped.
    if (victim) engine::Destroy(victim.Get());
    if (spawn) GameObject::Create("Splash");
  }
  Ref<GameObject> victim;
  bool spawn;
};

class SceneManagerTest : public EngineFixture {
 protected:
  SceneManagerTest() {
    // Registration has to come before Boot, which looks the scene up by this name.
    engine::SceneManager::RegisterScene("Boot", [](engine::Scene&) { GameObject::Create("BootObject"); });
    engine.Boot("Boot");
  }

  /// Registers a scene of one object `<name>Object` carrying a probe and a marker.
  void RegisterProbeScene(const std::string& name) {
    // The builder captures a copy of the shared pointer instead of the fixture, so the journal
    // lives as long as the registration does.
    Journal j = journal;
    SceneManager::RegisterScene(name, [j, name](engine::Scene&) {
      GameObject& g = GameObject::Create(name + "Object");
      g.AddComponent<Probe>(j, name);
      g.AddComponent<Marker>();
    });
  }

  // The operation is taken by value and so lives in the coroutine's own frame; the output list
  // belongs to the caller and must outlast the wait.
  static engine::Task AwaitLoad(engine::AsyncOperation op, Lines* out) {
    co_await op;
    // Notes the frame in which the wait ended and whether the scene's object could be found by
    // then.
    out->push_back(std::to_string(engine::Time::FrameCount()) + (SceneManager::FindActiveObject("LevelObject")
                                                                     ? " loaded with its object"
                                                                     : " loaded without its object"));
  }

  Journal journal = MakeJournal();
};

}  // namespace

TEST_F(SceneManagerTest, AdditiveLoadIsDoneFromALaterFrameWithItsHooksRun) {
  RegisterProbeScene("Level");
  Lines awaited;
  engine::AsyncOperation op = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
  engine::Tasks::Run(AwaitLoad(op, &awaited));
  // So far there is only a request: no scene, no object and no hook until a frame runs.
  EXPECT_FALSE(op.IsDone());
  EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
  EXPECT_TRUE(journal->empty());

  Frames(1);
  ASSERT_TRUE(op.IsDone());
  engine::Scene* level = SceneManager::GetSceneByName("Level");
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->IsLoaded());
  // The frame that loads the scene creates and activates the object but does not start it.
  // Emptying the journal here leaves the next check with the following frame's hooks only.
  EXPECT_EQ(Take(journal), (Lines{"Level.OnCreated", "Level.OnActivated"}));
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Boot") << "an additive load keeps the active scene";
  ASSERT_EQ(level->RootObjects().size(), 1u);
  EXPECT_EQ(level->RootObjects()[0]->Name(), "LevelObject");

  Frames(1);
  EXPECT_EQ(Take(journal), (Lines{"Level.OnStart", "Level.OnFrame"}));
  // The operation was done after frame 1, but its waiter resumed in frame 2.
  EXPECT_EQ(awaited, Lines{"2 loaded with its object"});
}

TEST_F(SceneManagerTest, UnloadDestroysItsObjectsAndLeavesTheOthers) {
  RegisterProbeScene("Level");
  SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
  Frames(1);
  // A Ref instead of a raw pointer, because it is tested again after the object is gone.
  Ref<GameObject> obj = SceneManager::FindActiveObject("LevelObject");
  ASSERT_TRUE(obj);
  // Drops the hooks of the load, so the later comparison covers the unloading alone.
  Take(journal);

  engine::AsyncOperation op = SceneManager::UnloadSceneAsync("Level");
  EXPECT_FALSE(op.IsDone());
  EXPECT_TRUE(obj);
  Frames(1);
  EXPECT_TRUE(op.IsDone());
  EXPECT_FALSE(obj);
  // The scene still gets its start and frame hooks in the frame that unloads it; deactivation and
  // destruction follow after them.
  EXPECT_EQ(Take(journal),
            (Lines{"Level.OnStart", "Level.OnFrame", "Level.OnDeactivated", "Level.OnDestroyed"}));
  EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
  EXPECT_NE(SceneManager::FindActiveObject("BootObject"), nullptr);
}

TEST_F(SceneManagerTest, SingleLoadReplacesTheOtherScenesButBootAndBecomesActive) {
  RegisterProbeScene("Title");
  RegisterProbeScene("Stage");
  // Gives the single load below a scene to replace besides the boot scene.
  SceneManager::LoadSceneAsync("Title", LoadSceneMode::Additive);
  Frames(1);
  SceneManager::LoadSceneAsync("Stage", LoadSceneMode::Single);
  Frames(1);
  std::vector<std::string> names;
  for (engine::Scene* s : SceneManager::LoadedScenes()) names.push_back(s->Name());
  EXPECT_EQ(names, (Lines{"Boot", "Stage"}));
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Stage");
  // What is made at run time now belongs to the stage and goes with it.
  Ref<GameObject> spawned = GameObject::Create("Spawned");
  // Title was dropped by the previous single load; its registration remains, so it can be loaded
  // again.
  SceneManager::LoadSceneAsync("Title", LoadSceneMode::Single);
  Frames(1);
  EXPECT_FALSE(spawned);
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Title");
}

TEST_F(SceneManagerTest, UnloadSurvivesDestructionHooksThatDestroyOrSpawn) {
  SceneManager::RegisterScene("Level", [](engine::Scene&) {
    GameObject& a = GameObject::Create("A");
    // The hook on A destroys B and spawns a new object while the scene's objects are being
    // destroyed, so the unload must cope with its roots changing underneath it.
    GameObject& b = GameObject::Create("B");
    a.AddComponent<OnDestroyedDoes>(b, true);  // B is a later root of the same scene
  });
  // A single load makes Level the active scene. Unloading it therefore tests where a new object
  // goes when the active scene itself is on its way out.
  SceneManager::LoadSceneAsync("Level", LoadSceneMode::Single);
  Frames(1);
  ASSERT_EQ(SceneManager::GetActiveScene().Name(), "Level");
  SceneManager::UnloadSceneAsync("Level");
  Frames(1);
  EXPECT_EQ(SceneManager::FindActiveObject("B"), nullptr);
  GameObject* splash = SceneManager::FindActiveObject("Splash");
  ASSERT_NE(splash, nullptr) << "spawned into a scene that stays";
  EXPECT_EQ(splash->GetScene(), SceneManager::GetSceneByName("Boot"));
  engine::Destroy(splash);
  Frames(2);
  EXPECT_EQ(SceneManager::FindActiveObject("Splash"), nullptr);
}

TEST_F(SceneManagerTest, FindFirstSearchesLoadedScenesInLoadOrderActiveObjectsOnly) {
  // The boot scene comes first in load order, so this marker would win the searches below if
  // inactive objects counted.
  GameObject& sleeping = GameObject::Create("Sleeping");  // boot scene, inactive
  sleeping.AddComponent<Marker>();
  sleeping.SetActive(false);
  RegisterProbeScene("First");
  RegisterProbeScene("Second");
  // Both loads finish in the same frame, and the order of the requests decides the order of the
  // search.
  SceneManager::LoadSceneAsync("First", LoadSceneMode::Additive);
  SceneManager::LoadSceneAsync("Second", LoadSceneMode::Additive);
  Frames(1);
  GameObject* first = SceneManager::FindActiveObject("FirstObject");
  GameObject* second = SceneManager::FindActiveObject("SecondObject");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(SceneManager::FindFirst<Marker>(), first->GetComponent<Marker>());
  first->SetActive(false);
  EXPECT_EQ(SceneManager::FindFirst<Marker>(), second->GetComponent<Marker>());
  EXPECT_EQ(SceneManager::FindActiveObject("FirstObject"), nullptr);
  second->SetActive(false);
  EXPECT_EQ(SceneManager::FindFirst<Marker>(), nullptr);
  // The markers of First and Second are inactive by now, leaving this one as the only candidate.
  sleeping.SetActive(true);
  EXPECT_EQ(SceneManager::FindFirst<Marker>(), sleeping.GetComponent<Marker>());

  // One name in two scenes and under a parent: the boot scene's nested one wins, depth first.
  GameObject& parent = GameObject::Create("Parent");
  // Parent is an earlier root than the second Twin, so a depth-first walk reaches this child
  // first, where a search of all roots before their children would return the other.
  GameObject& nested = GameObject::Create("Twin", &parent.GetTransform());
  GameObject& root = GameObject::Create("Twin");
  // Activated again so that the Twin placed under it is a real candidate, which must lose to both
  // in the boot scene.
  first->SetActive(true);
  GameObject::Create("Twin", &first->GetTransform());
  EXPECT_EQ(SceneManager::FindActiveObject("Twin"), &nested);
  // The nested Twin's own setting is untouched; an inactive parent is enough to hide it.
  parent.SetActive(false);
  EXPECT_EQ(SceneManager::FindActiveObject("Twin"), &root);
}

TEST_F(SceneManagerTest, LoadingAnUnknownSceneIsLoggedAndTheOperationEnds) {
  engine::AsyncOperation op = SceneManager::LoadSceneAsync("Nowhere", LoadSceneMode::Additive);
  Frames(1);
  // A failed load must still complete its operation, or a task waiting on it would never resume.
  EXPECT_TRUE(op.IsDone());
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            Lines{"SceneManager: Failed to load scene 'Nowhere': no scene of that name is registered."});
  EXPECT_EQ(SceneManager::GetSceneByName("Nowhere"), nullptr);
}
