// GameScene: the scene in which the stages are played, one after another, by the stage machine.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "game/scene/BaseScene.h"
#include "game/stage/StageGameStateMachine.h"
#include "game/stage/StagePlayData.h"
#include "game/stage/StageProgress.h"

class GameView;
class OperateView;
class PopupView;
class ToastView;

class GameScene : public BaseScene, public std::enable_shared_from_this<GameScene> {
 public:
  /// Name of the engine scene with the play field.
  static constexpr const char* STAGE_SCENE = "Stage";

  /// A game that begins at stage `firstStageId` (a new game: stage 1).
  explicit GameScene(int firstStageId = StageProgress::FIRST_STAGE_ID) : firstStageId_(firstStageId) {}

  /// Loads the play field, makes the stage views (hidden) and the play data for the first
  /// stage, and wires the input panel, the views and the ad button to it.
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
  /// The question Esc asks in a stage.
  static constexpr const char* LEAVE_TITLE = "Leave the stage?";
  static constexpr const char* LEAVE_MESSAGE = "This attempt will not count.";

  /// Stops the stage and changes to the title. Refused (false) while an ad is up, before the
  /// stage machine runs, or while the scene manager is busy.
  bool BackToTitle();
  /// Esc in a stage: asks whether to leave (the popup, the stage held still meanwhile; OK leaves
  /// for the title, cancel plays on); Esc while it asks is its cancel. Refused when the stage
  /// cannot be left now.
  void PressBack();
  /// Opens the question; false (and nothing asked) when the stage cannot be left now.
  bool AskToLeave();
  /// The question is up.
  bool IsAsking() const;
  engine::Ref<PopupView> LeavePopup() const { return leavePopup_; }

  const std::shared_ptr<::StagePlayData>& StagePlayData() const { return stagePlayData; }
  engine::Ref<::GameView> GameView() const { return gameView; }
  engine::Ref<::OperateView> OperateView() const { return operateView; }
  engine::Ref<::ToastView> ToastView() const { return toastView_; }
  StageGameStateMachine* StateMachine() const { return stateMachine.get(); }

 private:
  friend class GameFacade;  // tells whoever plays from outside that an ad is up

  engine::Ref<::GameView> gameView;
  engine::Ref<::OperateView> operateView;
  engine::Ref<::ToastView> toastView_;
  std::shared_ptr<::StagePlayData> stagePlayData;
  std::unique_ptr<StageGameStateMachine> stateMachine;
  bool showingAd_ = false;  ///< a rewarded ad is up
  int firstStageId_;
  engine::Ref<PopupView> leavePopup_;

  bool CanLeave() const;
  /// The answer to stay: time runs again and the guard is as it was (`guarded`).
  void Stay(bool guarded);
};
