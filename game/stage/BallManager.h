// BallManager: launches balls, tells whether any is in play, and each frame ages the balls in
// play and frees the dead ones.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/render/Material.h"
#include "game/scene/SceneSingleton.h"
#include "game/stage/Ball.h"
#include "game/stage/BallPool.h"
#include "game/stage/ColorType.h"

class BallManager : public SceneSingleton<BallManager> {
 public:
  /// The material balls of one colour are drawn with.
  struct ColorInfo {
    ::ColorType type = ::ColorType::Red;
    std::shared_ptr<engine::Material> material;
  };

  /// The pool; required.
  engine::Ref<::BallPool> pool;
  /// One entry per colour; read once, when the manager is created.
  std::vector<ColorInfo> colorInfoList;

  /// The pool; throws when it is not set.
  ::BallPool& BallPool() const { return *pool; }
  /// Whether the frame step ages balls and frees dead ones; false until Activate(true).
  bool IsActive() const { return isActive; }

  void Activate(bool flag) { SetIsActive(flag); }
  /// Launches a ball of colour `type` at rest at world position `pos`. A colour without an
  /// entry in colorInfoList throws std::out_of_range and launches nothing.
  Ball& Generate(engine::Vec3 pos, ::ColorType type);
  bool ExistActive() const { return !pool->ActiveList().empty(); }
  /// Takes every ball in play out of play; they join the free balls in their launch order.
  void KillAll();

  /// Builds the colour map; a colour listed twice throws std::invalid_argument.
  void OnCreated() override;
  void OnFrame() override;

 protected:
  void SetIsActive(bool value) { isActive = value; }

 private:
  void UpdateKill();
  /// Takes each ball of killList out of the active list, then frees it.
  void ReleaseKillList();

  std::map<::ColorType, std::shared_ptr<engine::Material>> colorInfoDict;
  /// Reused every frame, so the frame step makes no new list.
  std::vector<engine::Ref<Ball>> killList;
  // The balls of activeList resolved, for one sweep.
  std::vector<Ball*> sweepList;
  bool isActive = false;
};
