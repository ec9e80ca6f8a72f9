/*
 * Drives small object trees through the engine fixture and compares the order in which component
 * hooks fire with exact lists. Probes append "tag.Hook" lines to one shared journal; a test sets
 * up objects, runs frames and takes the lines, which also empties the journal. Because lines pile
 * up until taken, a test takes and drops those of its setup before the step it measures. The other
 * components provoke special cases: adding a component in mid-frame, throwing from a chosen hook,
 * or having no hook.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using Lines = std::vector<std::string>;

namespace {

class LifecycleTest : public EngineFixture {
 protected:
  Journal journal = MakeJournal();

  /// The lines of one hook only, emptying the journal.
  Lines TakeHook(const std::string& hook) {
    // The journal is emptied before filtering, so lines of other hooks are lost too. The dot in
    // the suffix makes the whole hook name match, not just its tail.
    Lines all = Take(journal), out;
    for (auto& l : all)
      if (l.ends_with("." + hook)) out.push_back(l);
    return out;
  }
};

// Adds a probe to its own object during frame 1's per-frame hooks.
class Spawner : public engine::Component {
 public:
  explicit Spawner(Journal j) : journal(std::move(j)) {}
  // The frame test limits this to one addition; without it each later frame would add another
  // "late" probe and upset the exact lists.
  void OnFrame() override {
    if (engine::Time::FrameCount() == 1) GetGameObject().AddComponent<Probe>(journal, "late");
  }
  Journal journal;
};

// Throws from the one hook whose name it was given, so a single object fails in a single phase
// while its other hooks pass quietly.
class Thrower : public engine::Component {
 public:
  explicit Thrower(const char* h) : hook(h) {}
  void OnCreated() override { Maybe("OnCreated"); }
  void OnStart() override { Maybe("OnStart"); }
  void OnFrame() override { Maybe("OnFrame"); }
  std::string hook;

 private:
  // The member is a std::string, so this compares characters, not pointers.
  void Maybe(const char* h) {
    if (hook == h) throw std::runtime_error(std::string("Failed to run ") + h + ": broken.");
  }
};

}  // namespace

TEST_F(LifecycleTest, OnCreatedRunsAtOnceWhenActiveAndAtFirstActivationOtherwise) {
  GameObject& a = GameObject::Create("A");
  a.AddComponent<Probe>(journal, "a");
  EXPECT_EQ(Take(journal), (Lines{"a.OnCreated", "a.OnActivated"}));
  a.SetActive(false);
  Take(journal);

  GameObject& b = GameObject::Create("B");
  // Must come before AddComponent: on an active object OnCreated would run inside that call.
  b.SetActive(false);
  b.AddComponent<Probe>(journal, "b");
  // C is active itself, but its inactive parent holds it back. Activating B therefore wakes both,
  // parent first, each getting OnCreated and OnActivated before the next object.
  GameObject::Create("C", &b.GetTransform()).AddComponent<Probe>(journal, "c");
  Frames(2);
  EXPECT_TRUE(journal->empty());

  b.SetActive(true);
  EXPECT_EQ(Take(journal), (Lines{"b.OnCreated", "b.OnActivated", "c.OnCreated", "c.OnActivated"}));
  b.SetActive(false);
  EXPECT_EQ(Take(journal), (Lines{"b.OnDeactivated", "c.OnDeactivated"}));
  b.SetActive(true);
  EXPECT_EQ(Take(journal), (Lines{"b.OnActivated", "c.OnActivated"})) << "created once only";
}

TEST_F(LifecycleTest, TemplateHooksRunInsideInstantiateAfterItsBuilder) {
  // A lambda cannot capture a member by name, so the shared pointer is copied; the template then
  // holds its own share of the journal.
  Journal j = journal;
  auto tpl = engine::Template::Make<engine::Transform>("Thing", [j](GameObject& root) {
    root.AddComponent<Probe>(j, "root");
    GameObject::Create("Child", &root.GetTransform()).AddComponent<Probe>(j, "child");
    GameObject& sleeper = GameObject::Create("Sleeper", &root.GetTransform());
    sleeper.SetActive(false);
    sleeper.AddComponent<Probe>(j, "sleeper");
    // Written as the builder's last act. That it still heads the journal shows that the hooks wait
    // for the builder to return.
    j->push_back("built");
  });
  GameObject& made = tpl->Instantiate();
  // The sleeper adds no line, since it was made inactive before its probe was added.
  EXPECT_EQ(Take(journal),
            (Lines{"built", "root.OnCreated", "root.OnActivated", "child.OnCreated", "child.OnActivated"}));
  EXPECT_EQ(made.Name(), "Thing(Clone)");
  EXPECT_EQ(made.GetScene(), &engine::SceneManager::GetActiveScene());
}

TEST_F(LifecycleTest, TemplateInsideASceneBuilderIsCreatedBeforeInstantiateReturns) {
  Journal j = journal;
  auto tpl = engine::Template::Make<engine::Transform>(
      "View", [j](GameObject& root) { root.AddComponent<Probe>(j, "view"); });
  engine::SceneManager::RegisterScene("Level", [j, tpl](engine::Scene&) {
    GameObject::Create("LevelObject").AddComponent<Probe>(j, "level");
    tpl->Instantiate();
    j->push_back("returned");
  });
  engine::SceneManager::LoadSceneAsync("Level", engine::LoadSceneMode::Additive);
  Frames(1);
  Lines lines = Take(journal);
  std::erase_if(lines, [](const std::string& l) { return l.ends_with("OnActivated"); });
  // The level object was built first but waits for the scene builder to end, while the template's
  // probe is created inside Instantiate, before "returned".
  EXPECT_EQ(lines, (Lines{"view.OnCreated", "returned", "level.OnCreated"}));
}

TEST_F(LifecycleTest, OnStartRunsOnceBeforeTheFirstOnFrameInTheFrameAfterActivation) {
  GameObject& a = GameObject::Create("A");
  a.AddComponent<Probe>(journal, "a");
  a.AddComponent<Spawner>(journal);
  Take(journal);
  Frames(1);
  EXPECT_EQ(Take(journal), (Lines{"a.OnStart", "a.OnFrame", "late.OnCreated", "late.OnActivated"}))
      << "added during frame 1's hooks: nothing more in frame 1";
  Frames(1);
  // The pending OnStart runs ahead of every OnFrame of the frame, so "late" starts even before the
  // older "a" gets its call.
  EXPECT_EQ(Take(journal), (Lines{"late.OnStart", "a.OnFrame", "late.OnFrame"}));

  a.SetActive(false);
  Frames(1);
  a.SetActive(true);
  Take(journal);
  Frames(1);
  EXPECT_EQ(Take(journal), (Lines{"a.OnFrame", "late.OnFrame"})) << "started once only";

  // Inactive or disabled: no first-frame hook until the frame after it becomes live.
  GameObject& b = GameObject::Create("B");
  b.SetActive(false);
  Probe& p = b.AddComponent<Probe>(journal, "b");
  // Two separate conditions now hold the probe back. Activating the object lifts one, and the next
  // frame must still not start it; enabling the probe lifts the other.
  p.SetEnabled(false);
  Frames(1);
  b.SetActive(true);
  Frames(1);
  EXPECT_EQ(TakeHook("OnStart"), Lines{});
  p.SetEnabled(true);
  Take(journal);
  Frames(1);
  EXPECT_EQ(TakeHook("OnStart"), Lines{"b.OnStart"});
}

namespace {
/// Notes, in each hook it has, whether the engine says a frame is running.
class FrameWatcher : public engine::Component {
 public:
  std::vector<bool> seen;
  void OnFrame() override { seen.push_back(engine::Engine::Current().InFrame()); }
  void OnFixedStep() override { seen.push_back(engine::Engine::Current().InFrame()); }
};
}  // namespace

// What runs between frames (a test's code, the app loop's) acts before the next frame.
TEST_F(LifecycleTest, TheEngineTellsWhetherAFrameIsRunning) {
  auto& watcher = GameObject::Create("Watcher").AddComponent<FrameWatcher>();
  EXPECT_FALSE(engine.InFrame());
  Frames(3);
  EXPECT_FALSE(engine.InFrame());
  // all_of is true for an empty range, so without this check the test would pass even if no hook
  // had run.
  ASSERT_FALSE(watcher.seen.empty());
  EXPECT_TRUE(std::all_of(watcher.seen.begin(), watcher.seen.end(), [](bool b) { return b; }));
}

TEST_F(LifecycleTest, OnFrameRunsInCreationOrder) {
  GameObject& a = GameObject::Create("A");
  a.AddComponent<Probe>(journal, "a1");
  GameObject& b = GameObject::Create("B");
  b.AddComponent<Probe>(journal, "b1");
  GameObject::Create("C", &a.GetTransform()).AddComponent<Probe>(journal, "c1");
  // Added last, to the oldest object: the order follows the components' creation, not their object
  // or the hierarchy, so a2 comes after b1 and c1.
  a.AddComponent<Probe>(journal, "a2");
  Take(journal);
  Frames(2);
  EXPECT_EQ(TakeHook("OnFrame"), (Lines{"a1.OnFrame", "b1.OnFrame", "c1.OnFrame", "a2.OnFrame", "a1.OnFrame",
                                        "b1.OnFrame", "c1.OnFrame", "a2.OnFrame"}));
  engine::Destroy(b);
  Frames(1);
  GameObject::Create("D").AddComponent<Probe>(journal, "d1");
  Take(journal);
  Frames(1);
  // The newcomer goes to the end. Had it taken the place b1 left, d1 would stand between a1 and
  // c1.
  EXPECT_EQ(TakeHook("OnFrame"), (Lines{"a1.OnFrame", "c1.OnFrame", "a2.OnFrame", "d1.OnFrame"}));
}

TEST_F(LifecycleTest, AFailingHookIsLoggedWithTheObjectsNameAndTheFrameGoesOn) {
  GameObject::Create("Early").AddComponent<Probe>(journal, "early");
  GameObject::Create("Bomb").AddComponent<Thrower>("OnCreated");
  GameObject::Create("Fuse").AddComponent<Thrower>("OnStart");
  GameObject::Create("Flare").AddComponent<Thrower>("OnFrame");
  GameObject::Create("Late").AddComponent<Probe>(journal, "late");
  Take(journal);
  Frames(2);
  // Over two frames the creation and start failures are logged once each and the OnFrame failure
  // once per frame, which makes four lines. None of the exceptions reaches the test.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (Lines{"Bomb: Failed to run OnCreated: broken.", "Fuse: Failed to run OnStart: broken.",
                   "Flare: Failed to run OnFrame: broken.", "Flare: Failed to run OnFrame: broken."}));
  EXPECT_EQ(TakeHook("OnFrame"), (Lines{"early.OnFrame", "late.OnFrame", "early.OnFrame", "late.OnFrame"}));
}

namespace {
// No hook of its own: the engine stops calling it after the first frame.
class Quiet : public engine::Component {};

// Has a fixed-step hook but no OnFrame, so it belongs in one loop and not in the other.
class Stepper : public engine::Component {
 public:
  Stepper(Journal j, std::string tag) : journal(std::move(j)), tag(std::move(tag)) {}
  void OnFixedStep() override { journal->push_back(tag + ".step"); }
  Journal journal;
  std::string tag;
};
}  // namespace

TEST_F(LifecycleTest, ComponentsWithoutAHookLeaveItsLoopAndTheOthersKeepTheirOrder) {
  GameObject& a = GameObject::Create("A");
  a.AddComponent<Quiet>();
  a.AddComponent<Probe>(journal, "a");
  a.AddComponent<Stepper>(journal, "a");
  GameObject& quiet = GameObject::Create("Quiet");
  quiet.AddComponent<Quiet>();
  GameObject& b = GameObject::Create("B");
  b.AddComponent<Stepper>(journal, "b");
  b.AddComponent<Probe>(journal, "b");
  Frames(2);
  Take(journal);

  // The quiet ones are off both loops by now; destroying one must leave nothing dangling, and
  // the hooks of the rest still come in creation order, around a newcomer.
  engine::Destroy(quiet);
  GameObject::Create("C").AddComponent<Probe>(journal, "c");
  a.AddComponent<Quiet>();
  Frames(1);
  Lines frame = Take(journal);
  // Fixed steps are gathered apart from the frame's other lines, because the test does not assume
  // how many steps a frame holds.
  Lines steps;
  for (const std::string& line : frame)
    if (line.ends_with(".step")) steps.push_back(line);
  std::erase_if(frame, [](const std::string& line) { return line.ends_with(".step"); });
  EXPECT_EQ(frame,
            (Lines{"c.OnCreated", "c.OnActivated", "c.OnStart", "a.OnFrame", "b.OnFrame", "c.OnFrame"}));
  Frames(3);
  for (const std::string& line : Take(journal))
    if (line.ends_with(".step")) steps.push_back(line);
  ASSERT_GE(steps.size(), 2u);
  // The loop below reads steps in pairs, so an odd count would index past the end; the check
  // before it keeps the loop from passing on no steps.
  ASSERT_EQ(steps.size() % 2, 0u);
  for (std::size_t i = 0; i < steps.size(); i += 2)
    EXPECT_EQ((Lines{steps[i], steps[i + 1]}), (Lines{"a.step", "b.step"}));
}
