// Gauge: a goal's counter standing above its mouth: the count at once, the fill animated
// towards it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/stage/ColorType.h"
#include "game/ui/UIText.h"

class Gauge : public engine::Component {
 public:
  /// Seconds the fill takes to reach a new value.
  static constexpr float FILL_DURATION = 0.2f;

  engine::Ref<engine::RectTransform> rt;  ///< the gauge's own placement; set in the template
  engine::Ref<engine::Image> gaugeImage;  ///< drawn with a fill amount 0..1; its colour set there too
  engine::Ref<UIText> valueText;          ///< the count in decimal
  engine::Ref<UIText> maxText;            ///< "/" and the target, so the player sees the goal; may be empty
  /// World units between the top of the target (its unit box scaled: a goal's rim) and the
  /// point the gauge's pivot is put on, so that the last stretch of a ball's fall into the goal
  /// stays in sight. The template puts the pivot on the gauge's bottom edge.
  float clearance = 0;

  /// Stores the target count, shows 0 with an empty fill and stands the gauge above `target`
  /// (`clearance` above its top, seen by the main camera). `type` does not change its look.
  void Init(int max, ColorType type, engine::Transform& target);
  /// Shows `val` at once and animates the fill from what it shows now to val / max (clamped).
  void SetValue(int val);
  /// The celebration: the fill jumps to the count and the gauge swells and settles, over
  /// POP_SECONDS of real time (the play-out after a clear speeds game time up).
  void Pop();
  static constexpr float POP_SECONDS = 0.4f;

  int Max() const { return max; }
  int Cur() const { return cur; }
  /// The value the fill shows now, in counts.
  float InterVal() const { return interVal; }

  /// Keeps the gauge above its goal when the window is resized.
  void OnFrame() override;

 private:
  void PlaceAboveTarget();

  int max = 0;
  int cur = 0;
  float interVal = 0;
  engine::Tween tweener;
  engine::Tween popTweener_;
  // The running fill animation's ends; the tween's callback reads them, so it captures only
  // `this` and starting it does not allocate.
  float fillFrom_ = 0;
  float fillTo_ = 0;
  engine::Ref<engine::Transform> target_;
  int placedWidth_ = 0;
  int placedHeight_ = 0;
};
