#include "game/stage/BallManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Time.h"

namespace {
constexpr std::size_t TRANSFORMS_AHEAD = 3;

std::string ColorName(::ColorType type) {
  switch (type) {
    case ::ColorType::Red:
      return "Red";
    case ::ColorType::Green:
      return "Green";
    case ::ColorType::Blue:
      return "Blue";
  }
  return std::to_string(static_cast<int>(type));
}
}  // namespace

void BallManager::OnCreated() {
  colorInfoDict.clear();
  for (const ColorInfo& info : colorInfoList) {
    if (!colorInfoDict.emplace(info.type, info.material).second) {
      throw std::invalid_argument("Failed to create ball manager '" + Name() + "': colour '" +
                                  ColorName(info.type) + "' is listed twice in colorInfoList.");
    }
  }
}

void BallManager::OnFrame() {
  if (IsActive()) UpdateKill();
}

Ball& BallManager::Generate(engine::Vec3 pos, ::ColorType type) {
  auto it = colorInfoDict.find(type);
  if (it == colorInfoDict.end()) {
    throw std::out_of_range("Failed to generate a ball of colour '" + ColorName(type) +
                            "': it has no entry in colorInfoList of '" + Name() + "'.");
  }
  Ball& ball = pool->Create(type, it->second);
  ball.GetTransform().SetPosition(pos);
  return ball;
}

void BallManager::KillAll() {
  killList.clear();
  ::BallPool& p = *pool;
  killList.insert(killList.end(), p.activeList.begin(), p.activeList.end());
  ReleaseKillList();
}

void BallManager::UpdateKill() {
  killList.clear();
  ::BallPool& p = *pool;
  const float dt = engine::Time::DeltaTime();
  // Room for every ball in play: a frame in which more balls die than ever before allocates
  // nothing either; this grows only with the pool.
  killList.reserve(p.activeList.size());
  // Each ball's objects lie apart in memory. All are resolved first, so that those loads
  // overlap, each ball asked for as it is found; its transform is asked for a few balls ahead.
  sweepList.clear();
  sweepList.reserve(p.activeList.size());
  for (const engine::Ref<Ball>& ref : p.activeList) {
    Ball* ball = ref.Get();
    engine::Prefetch(ball, sizeof(Ball));
    sweepList.push_back(ball);
  }
  const std::size_t n = sweepList.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + TRANSFORMS_AHEAD < n)
      if (const Ball* ahead = sweepList[i + TRANSFORMS_AHEAD]) engine::Prefetch(&ahead->GetTransform());
    Ball* ball = sweepList[i];
    // A ball destroyed with its scene can never leave play by itself.
    if (!ball) {
      killList.push_back(p.activeList[i]);
      continue;
    }
    ball->UpdateLife(dt);
    if (ball->IsDead()) killList.push_back(p.activeList[i]);
  }
  ReleaseKillList();
}

void BallManager::ReleaseKillList() {
  ::BallPool& p = *pool;
  for (const engine::Ref<Ball>& ref : killList) {
    if (auto it = std::find(p.activeList.begin(), p.activeList.end(), ref); it != p.activeList.end())
      p.activeList.erase(it);
    if (Ball* ball = ref.Get()) p.Release(*ball);
  }
}
