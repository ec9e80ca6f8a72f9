// BallPool: owns every ball ever made, as balls in play and free balls; balls are never destroyed.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/task/Task.h"
#include "game/stage/Ball.h"
#include "game/stage/ColorType.h"

class BallPool : public engine::Component {
 public:
  /// The blueprint new balls are copied from; its root carries a Ball. Required.
  std::shared_ptr<engine::Template> ballTemplate;

  /// Balls in play, in launch order.
  const std::vector<engine::Ref<Ball>>& ActiveList() const { return activeList; }
  /// Free balls; the next launch takes the last one.
  const std::vector<engine::Ref<Ball>>& DeactiveList() const { return deactiveList; }

  /// Frame task filling the pool with `initPoolNum` free balls under this object: one in the
  /// frame it starts, then 30 a frame. Start it on this component so it ends with the pool.
  engine::Task InitTask(int initPoolNum);
  /// Puts a free ball (a new one when none is free) in play, reset to `type` and `mat`.
  Ball& Create(::ColorType type, const std::shared_ptr<engine::Material>& mat);
  /// Frees a ball the caller has already taken out of the active list.
  void Release(Ball& ball);
  /// Frees a ball and takes it out of the active list.
  void ReleaseDirect(Ball& ball);

 private:
  // The manager's sweeps take balls out of the active list themselves before Release.
  friend class BallManager;

  Ball& CreateInstance();

  std::vector<engine::Ref<Ball>> activeList;
  std::vector<engine::Ref<Ball>> deactiveList;
};
