// GameScene: the scene in which the stages are played, one after another, by the stage machine.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "game/scene/BaseScene.h"
#include "game/stage/StageGameStateMachine.h"
#include "game/stage/StagePlayData.h"

class GameView;
class OperateView;
class ToastView;

class GameScene : public BaseScene, public std::enable_shared_from_this<GameScene> {
 public:
  /// Name of the engine scene with the play field.
  static constexpr const char* STAGE_SCENE = "Stage";

  /// Loads the play field, makes the stage views (hidden) and the play data for stage 1, and
  /// wires the input panel, the views and the ad button to it.
  engine::Task OnBeforeEnter() override;
  /// Starts the stage machine in the stage start state.
  engine::Task OnEnter() override;
  /// Unloads the play field.
  engine::Task OnAfterExit() override;
  /// Passes the frame to the stage machine once it exists.
  void OnUpdate() override;

  /// What a toast says when the ad button finds no ad to show.
  static constexpr const char* NO_AD_MESSAGE = "No ad right now";

  /// The ad button: the game stands still (time scale 0) while the rewarded ad is up; watched
  /// to its reward it brings one more block out. Whichever way it ends, time runs again. When
  /// no ad showed at all (none loaded, or it could not be shown), a toast says so, once for
  /// the press however often the loads are tried again meanwhile; an ad closed early says
  /// nothing: the player chose.
  void ShowAds();
  /// Brings the next waiting block out (it arrives with an effect) and refreshes the ad button.
  void GenerateOperatable();
  /// Esc in a stage: stops the stage and changes to the title. Refused (false) while an ad is
  /// up, before the stage machine runs, or while the scene manager is busy.
  bool BackToTitle();

  const std::shared_ptr<::StagePlayData>& StagePlayData() const { return stagePlayData; }
  engine::Ref<::GameView> GameView() const { return gameView; }
  engine::Ref<::OperateView> OperateView() const { return operateView; }
  engine::Ref<::ToastView> ToastView() const { return toastView_; }
  StageGameStateMachine* StateMachine() const { return stateMachine.get(); }
  /// A rewarded ad is up.
  bool IsShowingAd() const { return showingAd_; }

 private:
  engine::Ref<::GameView> gameView;
  engine::Ref<::OperateView> operateView;
  engine::Ref<::ToastView> toastView_;
  std::shared_ptr<::StagePlayData> stagePlayData;
  std::unique_ptr<StageGameStateMachine> stateMachine;
  bool showingAd_ = false;
};
