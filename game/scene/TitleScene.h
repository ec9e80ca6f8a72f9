// TitleScene: the title screen: the demo ball stream of the "Title" engine scene and the title
// view with its play and settings buttons.
#pragma once

#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "game/scene/BaseScene.h"

class TitleView;

class TitleScene : public BaseScene {
 public:
  /// Name of the engine scene with the title's backdrop and the demo ball spawner.
  static constexpr const char* TITLE_SCENE = "Title";

  /// Loads the title environment and shows the title view.
  engine::Task OnBeforeEnter() override;
  /// Takes every ball out of play, so no demo ball survives into the next scene.
  engine::Task OnExit() override;
  /// Unloads the title environment.
  engine::Task OnAfterExit() override;

  /// The play button: a new game from stage 1.
  static void PushPlay();
  /// The settings button: only its sound.
  static void PushSettings();

 private:
  engine::Ref<TitleView> titleView;
};
