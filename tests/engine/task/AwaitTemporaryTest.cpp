// Every awaitable the engine offers, awaited as a temporary, frees what it and its task hold exactly
// once however the task ends (GCC 12 destroys some co_await temporaries twice: engine/task/Task.h).
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Tasks.h"
#include "engine/platform/ReviewOperation.h"
#include "engine/task/Task.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Task;
using engine::TaskHandle;

namespace {

class Owner : public engine::Component {};

// What every probe task shares: a counted token (each copy held anywhere adds one), a text
// whose buffer lives on the heap, and the switch that lets the waits end.
struct Shared {
  std::shared_ptr<int> token = std::make_shared<int>(0);
  std::string text = std::string(40, 't');
  bool release = false;
  int ended = 0;
  engine::ReviewOperation review;
};

// Keeps the task's own locals in its frame, so a frame that is freed twice or not at all shows.
struct Locals {
  std::shared_ptr<int> token;
  std::string text;
};

Task Inner(std::shared_ptr<int> token, Shared* s) {
  while (!s->release) co_await engine::NextFrame();
  (void)token;
}

// Each awaitable the engine offers, awaited as a temporary straight in the co_await.
Task AwaitNextFrame(Shared* s) {
  Locals keep{s->token, s->text};
  while (!s->release) co_await engine::NextFrame();
  ++s->ended;
}

Task AwaitSeconds(Shared* s) {
  Locals keep{s->token, s->text};
  while (!s->release) co_await engine::Seconds(0.05f);
  ++s->ended;
}

Task AwaitUntilTrivialCapture(Shared* s) {
  Locals keep{s->token, s->text};
  co_await engine::Until([s] { return s->release; });
  ++s->ended;
}

Task AwaitUntilReferenceCapture(Shared* s) {
  Locals keep{s->token, s->text};
  co_await engine::Until([s, &keep] { return s->release && keep.token && !keep.text.empty(); });
  ++s->ended;
}

Task AwaitTask(Shared* s) {
  Locals keep{s->token, s->text};
  co_await Inner(s->token, s);
  ++s->ended;
}

Task AwaitHandle(Shared* s) {
  Locals keep{s->token, s->text};
  co_await engine::Tasks::Run(Inner(s->token, s));
  ++s->ended;
}

Task AwaitReview(Shared* s) {
  Locals keep{s->token, s->text};
  co_await engine::ReviewOperation(s->review);
  ++s->ended;
}

Task AwaitSceneOperation(Shared* s) {
  Locals keep{s->token, s->text};
  while (!s->release) co_await engine::SceneManager::UnloadSceneAsync("Nowhere");
  ++s->ended;
}

struct Awaitable {
  const char* name;
  Task (*make)(Shared*);
  friend void PrintTo(const Awaitable& a, std::ostream* out) { *out << a.name; }
};

const Awaitable AWAITABLES[] = {
    {"NextFrame", AwaitNextFrame},
    {"Seconds", AwaitSeconds},
    {"Until capturing a pointer", AwaitUntilTrivialCapture},
    {"Until capturing the task's locals by reference", AwaitUntilReferenceCapture},
    {"Task", AwaitTask},
    {"TaskHandle", AwaitHandle},
    {"ReviewOperation", AwaitReview},
    {"AsyncOperation", AwaitSceneOperation},
};

enum class End { DestroyOwner, DeactivateOwner, ClearRunner, RunToTheEnd };
const char* const END_NAMES[] = {"DestroyOwner", "DeactivateOwner", "ClearRunner", "RunToTheEnd"};
void PrintTo(End end, std::ostream* out) { *out << END_NAMES[static_cast<int>(end)]; }

class AwaitTest : public EngineFixture {
 public:
  void TearDown() override { engine.Tasks().Clear(); }
};

class AwaitTemporaryTest : public AwaitTest,
                           public ::testing::WithParamInterface<std::tuple<Awaitable, End>> {};

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Awaitable, End>>& info) {
  std::string name = std::get<0>(info.param).name;
  std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
  return name + "_" + END_NAMES[static_cast<int>(std::get<1>(info.param))];
}

}  // namespace

// Each way a task can end while it waits on a temporary awaitable, and its plain end: what the
// awaitable, its predicate and the task's frame held is released exactly once.
TEST_P(AwaitTemporaryTest, WhatTheWaitHoldsIsFreedOnce) {
  const auto& [awaitable, end] = GetParam();
  Shared s;
  Owner& owner = GameObject::Create("Owner").AddComponent<Owner>();
  TaskHandle h = owner.StartTask(awaitable.make(&s));
  Frames(2);
  ASSERT_FALSE(h.IsDone()) << "the task must be suspended in its wait";
  switch (end) {
    case End::DestroyOwner:
      engine::Destroy(owner.GetGameObject());
      break;
    case End::DeactivateOwner:
      owner.GetGameObject().SetActive(false);
      break;
    case End::ClearRunner:
      engine.Tasks().Clear();
      break;
    case End::RunToTheEnd:
      s.release = true;
      s.review.Complete(engine::ReviewErrorCode::NoError);
      break;
  }
  Frames(3);
  EXPECT_TRUE(h.IsDone());
  EXPECT_EQ(s.ended, end == End::RunToTheEnd ? 1 : 0);
  // Tasks the probe started elsewhere (the awaited handle's) end too; then only `s` holds it.
  s.release = true;
  Frames(1);
  engine.Tasks().Clear();
  EXPECT_EQ(s.token.use_count(), 1);
  EXPECT_EQ(s.text, std::string(40, 't'));
}

INSTANTIATE_TEST_SUITE_P(Awaitables, AwaitTemporaryTest,
                         ::testing::Combine(::testing::ValuesIn(AWAITABLES),
                                            ::testing::Values(End::DestroyOwner, End::DeactivateOwner,
                                                              End::ClearRunner, End::RunToTheEnd)),
                         CaseName);

TEST_F(AwaitTest, AWaitOnAnOperationKeepsItsStateAfterTheAwaitedObjectIsGone) {
  // The task awaits an operation through a pointer, and the only object goes while it waits:
  // the wait itself must keep the state its condition reads each frame (ASan sees a miss).
  auto op = std::make_unique<engine::ReviewOperation>();
  TaskHandle h =
      engine::Tasks::Run([](engine::ReviewOperation* awaited) -> Task { co_await *awaited; }(op.get()));
  Frames(1);
  op.reset();
  Frames(2);
  EXPECT_FALSE(h.IsDone());
}
