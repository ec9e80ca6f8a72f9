// TitleScene: the title screen: the demo ball stream of the "Title" engine scene, the title view
// with its play, stage select and settings buttons, and the views those open.
#pragma once

#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "game/scene/BaseScene.h"

class SettingsView;
class StageSelectView;
class TextPageView;
class TitleView;

class TitleScene : public BaseScene {
 public:
  /// Name of the engine scene with the title's backdrop and the demo ball spawner.
  static constexpr const char* TITLE_SCENE = "Title";
  /// Where the licence page's text is, under the asset folder.
  static constexpr const char* NOTICES_PATH = "Licenses/THIRD-PARTY-NOTICES.txt";
  static const char* const PRIVACY_TEXT;

  /// Loads the title environment, shows the title view and makes the views its buttons open
  /// (hidden), and sounds as the player's setting says.
  engine::Task OnBeforeEnter() override;
  /// Takes every ball out of play, so no demo ball survives into the next scene.
  engine::Task OnExit() override;
  /// Unloads the title environment.
  engine::Task OnAfterExit() override;

  /// The play button: a game from the first stage not cleared yet (stage 1 for a new player, and
  /// again once every stage is cleared).
  static void PushPlay();
  /// A game from stage `stageId` (the stage select).
  static void PlayStage(int stageId);
  /// The settings button: opens the settings.
  void PushSettings();
  /// The stage select button: opens the stage select.
  void PushStages();
  /// The back key on the title: closes the topmost of the views the title opened; false when
  /// none is open (the back key then quits).
  bool CloseTopView();

 private:
  void ShowLicenses();
  void ShowPrivacy();
  static void SetSound(bool on);

  engine::Ref<TitleView> titleView;
  engine::Ref<SettingsView> settingsView_;
  engine::Ref<StageSelectView> stageSelectView_;
  engine::Ref<TextPageView> textPageView_;
};
