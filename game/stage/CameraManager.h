// CameraManager: the camera rig; deferred and direct placement, and smooth focus moves.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/scene/SceneSingleton.h"

namespace Utils {

class CameraManager : public SceneSingleton<CameraManager> {
 public:
  /// The rig's camera (set in the content).
  engine::Ref<engine::Camera> Camera() const { return refCamera; }
  void SetCamera(engine::Camera* camera) { refCamera = camera; }

  /// The rig moves to `p` at the next physics step; a later reservation replaces it.
  void ReservePosition(engine::Vec3 p);
  void SetPosition(engine::Vec3 p);
  void SetRotation(engine::Quat rot);
  /// Moves the rig over `duration` s so that `pos` lies on the camera's line of sight at the
  /// rig's height; `onFinish` runs when it arrives. A point the back ray cannot reach is ignored.
  void SetFocus(engine::Vec3 pos, float duration, std::function<void()> onFinish);
  engine::Ray ScreenPointToRay(engine::Vec3 screenPos) const;

  bool ReservedFlag() const { return reservedFlag; }

  void OnFixedStep() override;
  void OnDestroyed() override;

 private:
  engine::Ref<engine::Camera> refCamera;
  bool reservedFlag = false;
  engine::Vec3 reservedPosition{};
  engine::Tween focusTweener;
};

}  // namespace Utils
