#include "game/stage/BallPool.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace {
// The fill makes this many balls a frame after the first, so the boot screen keeps drawing.
constexpr int BALLS_PER_FRAME = 30;
}  // namespace

engine::Task BallPool::InitTask(int initPoolNum) {
  activeList.clear();
  deactiveList.clear();
  // Room for every ball in both lists up front: launching and freeing then never allocate.
  activeList.reserve(static_cast<std::size_t>(std::max(0, initPoolNum)));
  deactiveList.reserve(static_cast<std::size_t>(std::max(0, initPoolNum)));
  for (int i = 0; i < initPoolNum; ++i) {
    Ball& ball = CreateInstance();
    ball.GetGameObject().SetActive(false);
    deactiveList.emplace_back(ball);
    ball.GetTransform().SetParent(&GetTransform());
    if (i % BALLS_PER_FRAME == 0) co_await engine::NextFrame();
  }
}

Ball& BallPool::Create(::ColorType type, const std::shared_ptr<engine::Material>& mat) {
  Ball* ball = nullptr;
  // Taking the last one shifts nothing. A ball destroyed with its scene is dropped.
  while (!ball && !deactiveList.empty()) {
    ball = deactiveList.back().Get();
    deactiveList.pop_back();
  }
  if (!ball) ball = &CreateInstance();
  activeList.emplace_back(*ball);
  ball->GetGameObject().SetActive(true);
  ball->Reset(type, mat);
  return *ball;
}

void BallPool::Release(Ball& ball) {
  ball.GetGameObject().SetActive(false);
  deactiveList.emplace_back(ball);
}

void BallPool::ReleaseDirect(Ball& ball) {
  ball.GetGameObject().SetActive(false);
  const engine::Ref<Ball> ref(ball);
  if (auto it = std::find(activeList.begin(), activeList.end(), ref); it != activeList.end()) {
    activeList.erase(it);
  } else if (std::find(deactiveList.begin(), deactiveList.end(), ref) != deactiveList.end()) {
    return;  // freed already: listed twice it would be handed out to two launches
  }
  deactiveList.push_back(ref);
}

Ball& BallPool::CreateInstance() {
  if (!ballTemplate) {
    throw std::logic_error("Failed to create a ball in pool '" + Name() + "': ballTemplate is not set.");
  }
  engine::GameObject& object = ballTemplate->Instantiate();
  std::string name = object.Name();
  engine::Template::RemoveCloneSuffix(name);
  object.SetName(std::move(name));
  Ball* ball = object.GetComponent<Ball>();
  if (!ball) {
    engine::Destroy(object);
    throw std::logic_error("Failed to create a ball from template '" + ballTemplate->Name() +
                           "': its root has no Ball component.");
  }
  return *ball;
}
