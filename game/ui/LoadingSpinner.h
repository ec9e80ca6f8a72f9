// LoadingSpinner: a ring of eight dots in which a bright head with a dimmer tail circles, one dot
// per 0.1 s of game time, faded in after a short wait and out again when stopped.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/task/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

class LoadingSpinner : public engine::Component {
 public:
  /// Seconds of each wait, fade and step.
  static constexpr float STEP = 0.1f;

  const engine::Rgba inactiveColor{0.6f, 0.6f, 0.8f, 1};  ///< a resting dot
  const engine::Rgba midColor{0.4f, 0.4f, 0.8f, 1};       ///< the tail dot
  const engine::Rgba activeColor{0.3f, 0.3f, 0.8f, 1};    ///< the head dot

  /// The dots in ring order; set in the template.
  engine::Ref<engine::Image> image0, image1, image2, image3, image4, image5, image6, image7;
  /// Opacity and input blocking of the spinner; set in the template.
  engine::Ref<engine::CanvasGroup> canvasGroup;
  /// image0 ... image7, built on creation.
  std::vector<engine::Ref<engine::Image>> imageList;
  /// The head dot.
  int currentIndex = 0;
  /// The spinner runs or is about to run.
  bool isPlay = false;

  /// Hidden and blocking input at once, faded in after 0.1 s; nothing while playing. Played again
  /// while a stop is still fading out, it starts over once that fade has ended.
  void Play();
  /// The step under way completes, then the spinner fades out over 0.1 s.
  void ForceStop();
  void Stop() { ForceStop(); }

  void OnCreated() override;
  /// Its animation ends with it: back to idle, hidden, so a later Play starts afresh.
  void OnDeactivated() override;
  void OnDestroyed() override { ForceStop(); }

 private:
  engine::Task Animation();
  void SetGroup(float alpha, bool blocksRaycasts, bool interactable);
  void SetDot(int index, engine::Rgba color, float scale);

  engine::TaskHandle animation;
};
