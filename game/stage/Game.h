// Game: turns the input panel's pointer events into drags of the obstacles on the plane z = 0,
// and holds the play data of the stage being played.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vec.h"
#include "game/scene/SceneSingleton.h"
#include "game/stage/StagePlayData.h"

class Operatable;

class Game : public SceneSingleton<Game> {
 public:
  Game();

  /// Run at every release (also when nothing was held); may be empty.
  std::function<void()> OnUp;

  /// The play data the game scene handed over; null until then. Shared with the game scene,
  /// which owns it.
  const std::shared_ptr<::StagePlayData>& StagePlayData() const { return stagePlayData; }
  void SetStagePlayData(std::shared_ptr<::StagePlayData> stagePlayData) {
    this->stagePlayData = std::move(stagePlayData);
  }

  /// A pointer went down at screen position `p` (pixels, origin bottom left): picks the
  /// obstacle under it (its Operatable lights up). Throws when there is no main camera.
  void Down(engine::Vec2 p);
  /// A pointer moved to `p`: the held obstacle follows it on the play plane, in x and y only.
  void Drag(engine::Vec2 p);
  /// A pointer went up or left the input panel: lets go (the Operatable's Drop), then runs OnUp.
  void Up(engine::Vec2 p);

  /// The obstacle being dragged; empty when none is held.
  const engine::Ref<engine::Transform>& SelectOperatable() const { return selectOperatable; }

 private:
  /// The first obstacle (layer "Operatable") a sphere of radius `r` meets within 100 units
  /// from `pos` along `dir`.
  std::optional<engine::Ref<engine::Transform>> GetSelectOperatable(engine::Vec3 pos, float r,
                                                                    engine::Vec3 dir) const;
  /// The main camera's ray through the screen point.
  static engine::Ray PointerRay(engine::Vec2 p);
  /// The Operatable of the obstacle held, or null.
  Operatable* Held() const;

  engine::Plane operatablePlane;
  engine::Ref<engine::Transform> selectOperatable;
  engine::Vec3 prev{};
  std::shared_ptr<::StagePlayData> stagePlayData;
};
