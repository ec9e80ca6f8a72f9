#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "engine/task/Task.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Task;
using engine::TaskHandle;

namespace {

// Writes "<frame> <what>" lines; the frame is the engine's frame count at the time.
struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& what) {
    // The stamp is taken when the line is added. Lines written before a test's first engine frame
    // carry 0.
    lines.push_back(std::to_string(engine::Time::FrameCount()) + " " + what);
  }
};

// Adds nothing to Component; it is there so that a test has something to call StartTask on.
class Owner : public engine::Component {};

// Logs its per-frame hook, so tasks can be placed against it.
class FrameHook : public engine::Component {
 public:
  explicit FrameHook(Journal* j) : journal(j) {}
  void OnFrame() override { journal->Add("OnFrame"); }
  Journal* journal;
};

// Counts destructions, to see a suspended task's frame freed.
struct Local {
  int* destroyed;
  // The count lives outside the coroutine frame, so it can still be read after that frame is
  // freed. One Local adds exactly one.
  ~Local() { ++*destroyed; }
};

class TaskTest : public EngineFixture {
 public:
  // Coroutine frames may outlive a test body; they only touch the fixture, and go before it.
  void TearDown() override { engine.Tasks().Clear(); }

  Owner& MakeOwner(const std::string& name = "Owner", engine::Transform* parent = nullptr) {
    return GameObject::Create(name, parent).AddComponent<Owner>();
  }

  // The name is taken by value because the coroutine frame then keeps its own copy; a reference to
  // a temporary would dangle after the first wait. With `frames` at 0 the task never suspends and
  // both lines are written in one step.
  Task Steps(std::string name, int frames) {
    journal.Add(name + " begin");
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    journal.Add(name + " end");
  }

  // The co_return is what makes this a coroutine. It has no wait, so it ends in its first step.
  Task Quick() {
    journal.Add("quick");
    co_return;
  }

  Task WaitSeconds(float s) {
    co_await engine::Seconds(s);
    journal.Add("seconds");
  }

  // The local lives in the coroutine frame, so its destructor runs when a suspended task is
  // destroyed, even though the code after the waits is never reached.
  Task HoldLocal() {
    Local local{&destroyed};
    for (int i = 0; i < 5; ++i) co_await engine::NextFrame();
    journal.Add("after the waits");
  }

  Journal journal;
  int destroyed = 0;
  bool flag = false;
  int predicateCalls = 0;
};

}  // namespace

TEST_F(TaskTest, FirstStepRunsInsideStartTaskAndNextFrameResumesAfterThePerFrameHooks) {
  GameObject::Create("Hook").AddComponent<FrameHook>(&journal);
  Owner& owner = MakeOwner();
  TaskHandle h = owner.StartTask(Steps("a", 1));
  EXPECT_EQ(journal.lines, std::vector<std::string>{"0 a begin"});
  EXPECT_FALSE(h.IsDone());
  Frames(2);
  // In frame 1 the hook's line comes before the task's, which fixes the order of hooks and task
  // step. The second frame shows that the ended task is not stepped again.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"0 a begin", "1 OnFrame", "1 a end", "2 OnFrame"}));
  EXPECT_TRUE(h.IsDone());
}

TEST_F(TaskTest, NextFrameStartedInsideAFrameWaitsForTheNextOne) {
  // Started from a per-frame hook of frame 1: its first step runs there, the rest in frame 2.
  struct Starter : engine::Component {
    TaskTest* test;
    explicit Starter(TaskTest* t) : test(t) {}
    void OnFrame() override {
      if (engine::Time::FrameCount() == 1) StartTask(test->Steps("b", 1));
    }
  };
  GameObject::Create("Starter").AddComponent<Starter>(this);
  Frames(3);
  // The task step of frame 1 still follows this hook, so a runner that resumed new tasks at once
  // would write "1 b end".
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"1 b begin", "2 b end"}));
}

TEST_F(TaskTest, SecondsCountScaledTimeAndStopWhileTheTimeScaleIsZero) {
  struct Case {
    float scale;
    int frames;  ///< frames of 1/30 s until a 0.1 s wait is over
  };
  // A frame adds 1/30 s times the scale. At 1 the wait needs 3 frames, at 0.5 each adds 1/60 s and
  // it needs 6, and at 2 two frames add 0.133 s, the first total past 0.1 s.
  for (const Case& c : {Case{1, 3}, Case{0.5f, 6}, Case{2, 2}}) {
    SCOPED_TRACE(c.scale);
    journal.lines.clear();
    engine::Time::SetTimeScale(c.scale);
    // The frame count runs on from case to case, so the expected stamp is relative: the waits end
    // in frames 3, 9 and 11.
    const auto start = engine::Time::FrameCount();
    engine::Tasks::Run(WaitSeconds(0.1f));
    Frames(c.frames - 1);
    EXPECT_TRUE(journal.lines.empty());
    Frames(1);
    EXPECT_EQ(journal.lines, std::vector<std::string>{std::to_string(start + c.frames) + " seconds"});
  }
  journal.lines.clear();
  engine::Time::SetTimeScale(0);
  engine::Tasks::Run(WaitSeconds(0.1f));
  Frames(100);
  EXPECT_TRUE(journal.lines.empty());
  engine::Time::SetTimeScale(1);
  // The 100 frames at scale 0 counted for nothing, so the wait still needs its full 3 frames here.
  Frames(3);
  EXPECT_EQ(journal.lines.size(), 1u);
}

TEST_F(TaskTest, UntilTestsWhenTheWaitBeginsThenOncePerFrame) {
  struct Setter : engine::Component {
    bool* flag;
    explicit Setter(bool* f) : flag(f) {}
    void OnFrame() override {
      if (engine::Time::FrameCount() == 4) *flag = true;
    }
  };
  // The fixture comes in as a parameter and not as a capture: parameters are copied into the
  // coroutine frame, while captures stay in the lambda object, which may be gone when the task
  // resumes.
  auto wait = [](TaskTest* t) -> Task {
    t->journal.Add("wait");
    co_await engine::Until([t] {
      ++t->predicateCalls;
      return t->flag;
    });
    t->journal.Add("held");
  };
  // Already true: goes on inside the call, tested once.
  flag = true;
  engine::Tasks::Run(wait(this));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"0 wait", "0 held"}));
  EXPECT_EQ(predicateCalls, 1);

  // False until a per-frame hook of frame 4 sets it: goes on in frame 4's task step.
  flag = false;
  predicateCalls = 0;
  journal.lines.clear();
  GameObject::Create("Setter").AddComponent<Setter>(&flag);
  engine::Tasks::Run(wait(this));
  Frames(3);
  EXPECT_EQ(predicateCalls, 4) << "once at the start, then once in each of frames 1-3";
  Frames(3);
  // The fifth call is the one in frame 4 that returns true. Frames 5 and 6 add none, because the
  // wait is over.
  EXPECT_EQ(predicateCalls, 5);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"0 wait", "4 held"}));
}

TEST_F(TaskTest, AwaitingAnEndedTaskGoesOnWithoutLosingAFrame) {
  auto runInline = [](Task* t) -> Task { co_await *t; };
  auto waiter = [](TaskTest* t, TaskHandle ended, Task* finished) -> Task {
    co_await engine::NextFrame();
    t->journal.Add("resumed");
    co_await ended;              // the handle of a task that ended long ago
    co_await *finished;          // a task that has run to its end already
    co_await Task::Completed();  // a task that ends in its first step
    co_await t->Quick();         // an inline task without waits
    t->journal.Add("went on");
  };
  TaskHandle ended = engine::Tasks::Run(Quick());
  ASSERT_TRUE(ended.IsDone());
  // Calling Quick only creates the task. The await in runInline runs it to its end, so the waiter
  // later awaits a task that is already done.
  Task finished = Quick();
  engine::Tasks::Run(runInline(&finished));
  ASSERT_TRUE(finished.Done());
  engine::Tasks::Run(waiter(this, ended, &finished));
  // The waiter is suspended in its first wait by now, so this drops only the lines written while
  // setting up.
  journal.lines.clear();
  Frames(1);
  // The single "quick" comes from the inline task at the end. Awaiting the two ended tasks must
  // not run their bodies again, and no await may push a line into frame 2.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"1 resumed", "1 quick", "1 went on"}));
}

TEST_F(TaskTest, AwaitingARunningInlineTaskResumesInTheFrameItEnds) {
  auto parent = [](TaskTest* t) -> Task {
    co_await t->Steps("child", 2);
    t->journal.Add("parent");
  };
  engine::Tasks::Run(parent(this));
  Frames(3);
  // The child begins inside the parent's first step, in frame 0. Its two waits end in frame 2, and
  // the parent goes on in that same frame.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"0 child begin", "2 child end", "2 parent"}));
}

TEST_F(TaskTest, AwaitingAHandleResumesInTheFrameTheTaskEnds) {
  auto waitFor = [](TaskTest* t, const TaskHandle* h, std::string name) -> Task {
    co_await *h;
    t->journal.Add(name);
  };
  // Waiters listed before and after the task they wait for: both go on in the frame it ends.
  TaskHandle h;
  // The handle is still empty when this waiter starts. It is passed by pointer and read only in
  // frame 1, after the assignment below has filled it.
  engine::Tasks::Run([](TaskTest* t, const TaskHandle* hp) -> Task {
    co_await engine::NextFrame();
    co_await *hp;
    t->journal.Add("before waiter");
  }(this, &h));
  h = engine::Tasks::Run(Steps("work", 3));
  engine::Tasks::Run(waitFor(this, &h, "after waiter"));
  Frames(4);
  // The two waiters may resume in either order, so only their lines are sorted. The work's own two
  // lines must already come first.
  std::sort(journal.lines.begin() + 2, journal.lines.end());
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"0 work begin", "3 work end", "3 after waiter", "3 before waiter"}));
}

TEST_F(TaskTest, TasksEndWithTheirOwnerAndFreeTheirFrames) {
  enum class How { DestroyOwner, DeactivateOwner, DeactivateParent, DestroyParent };
  for (How how : {How::DestroyOwner, How::DeactivateOwner, How::DeactivateParent, How::DestroyParent}) {
    SCOPED_TRACE(static_cast<int>(how));
    destroyed = 0;
    journal.lines.clear();
    GameObject& parent = GameObject::Create("Parent");
    // The owner hangs under a parent, so the same set-up covers ending a task directly and through
    // the object above it.
    Owner& owner = MakeOwner("Owner", &parent.GetTransform());
    TaskHandle h = owner.StartTask(HoldLocal());
    Frames(1);
    switch (how) {
      case How::DestroyOwner:
        engine::Destroy(owner.GetGameObject());
        break;
      case How::DeactivateOwner:
        owner.GetGameObject().SetActive(false);
        break;
      case How::DeactivateParent:
        parent.SetActive(false);
        break;
      case How::DestroyParent:
        engine::Destroy(parent);
        break;
    }
    Frames(3);
    EXPECT_TRUE(h.IsDone());
    // Exactly one: 0 would mean that the coroutine frame leaked, 2 that it was destroyed twice.
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(journal.lines.empty());
  }
}

TEST_F(TaskTest, DeactivatingEndsTheTasksAtOnceEvenIfReactivatedInTheSameFrame) {
  // A pooled object is switched off and on again within a frame; its old task must not go on.
  Owner& owner = MakeOwner();
  TaskHandle h = owner.StartTask(HoldLocal());
  owner.GetGameObject().SetActive(false);
  // Checked with no frame in between: SetActive itself must end the task and free its frame, not a
  // later task step.
  EXPECT_TRUE(h.IsDone());
  EXPECT_EQ(destroyed, 1);
  owner.GetGameObject().SetActive(true);
  Frames(3);
  EXPECT_TRUE(journal.lines.empty());
}

TEST_F(TaskTest, AnExceptionInAStepIsLoggedWithTheOwnersNameAndTheLoopGoesOn) {
  auto failing = [](TaskTest* t, bool atOnce) -> Task {
    if (!atOnce) co_await engine::NextFrame();
    t->journal.Add("throws");
    throw std::runtime_error("Failed to read 'x': broken.");
  };
  // The inner task throws while the outer one awaits it, so the exception passes through the
  // co_await and is logged once, under the outer task's owner.
  auto nested = [](TaskTest* t) -> Task {
    co_await [](TaskTest* tt) -> Task {
      co_await engine::NextFrame();
      tt->journal.Add("inner throws");
      throw std::runtime_error("inner");
    }(t);
  };
  GameObject::Create("Hook").AddComponent<FrameHook>(&journal);
  Owner& a = MakeOwner("Alpha");
  Owner& b = MakeOwner("Beta");
  TaskHandle first = a.StartTask(failing(this, true));  // fails inside StartTask; the caller goes on
  EXPECT_TRUE(first.IsDone());
  b.StartTask(failing(this, false));
  b.StartTask(nested(this));
  engine::Tasks::Run(failing(this, false));
  TaskHandle healthy = a.StartTask(Steps("healthy", 2));
  Frames(2);
  // Alpha's error is logged inside StartTask and the other three in frame 1, in the order the
  // tasks were started. A task without an owner is logged as "task".
  EXPECT_EQ(
      log.Texts(engine::LogLevel::Error),
      (std::vector<std::string>{"Alpha: Failed to read 'x': broken.", "Beta: Failed to read 'x': broken.",
                                "Beta: inner", "task: Failed to read 'x': broken."}));
  EXPECT_TRUE(healthy.IsDone());
  // The hook and the healthy task both reach frame 2, after three tasks threw in frame 1.
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "2 OnFrame"), 1);
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "2 healthy end"), 1);
  EXPECT_EQ(engine.Tasks().Count(), 0u);
}

TEST_F(TaskTest, StartingOnAnInactiveObjectIsAnError) {
  Owner& owner = MakeOwner();
  owner.GetGameObject().SetActive(false);
  // The task is created before StartTask refuses it, but its body has not begun, so not even its
  // "begin" line is written.
  EXPECT_THROW(owner.StartTask(Steps("never", 1)), std::logic_error);
  EXPECT_TRUE(journal.lines.empty());
}

namespace {

// Notes which chain the runner says is running, at each of its steps.
struct RunningLog {
  std::vector<std::uint64_t> seen;
  void Note() { seen.push_back(engine::Engine::Current().Tasks().RunningNow()); }
};

Task NoteInline(RunningLog& log) {
  log.Note();
  co_await engine::NextFrame();
  log.Note();
}

Task NoteAndStartAnother(RunningLog& log, TaskHandle& inner) {
  log.Note();
  inner = engine::Tasks::Run(NoteInline(log));  // its first step runs inside this one's
  log.Note();
  co_await NoteInline(log);  // inline: this chain's own steps
}

}  // namespace

// A part of the game can tell whether code runs as a step of a task it started.
TEST_F(TaskTest, TheRunnerTellsWhichChainIsRunningNow) {
  RunningLog log;
  TaskHandle inner;
  EXPECT_EQ(engine.Tasks().RunningNow(), 0u);
  TaskHandle outer = engine::Tasks::Run(NoteAndStartAnother(log, inner));
  EXPECT_EQ(engine.Tasks().RunningNow(), 0u);
  Frames(1);
  EXPECT_EQ(engine.Tasks().RunningNow(), 0u);
  ASSERT_NE(outer.Id(), inner.Id());
  EXPECT_EQ(log.seen, (std::vector<std::uint64_t>{outer.Id(), inner.Id(), outer.Id(), outer.Id(), outer.Id(),
                                                  inner.Id()}));
}
