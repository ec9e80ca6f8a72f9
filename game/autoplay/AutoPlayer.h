// AutoPlayer: the built-in player, an input source that plays a whole run as a person would: PLAY,
// blocks dragged where StagePlanner says, NEXT on each result, Esc back at the title (which quits).
#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/ui/InputSource.h"
#include "engine/ui/PointerEvent.h"
#include "game/autoplay/RouteSearch.h"
#include "game/autoplay/StagePlanner.h"
#include "game/facade/GameFacade.h"

class AutoPlayer : public engine::InputSource {
 public:
  /// The pointer id of the player's finger.
  static constexpr int POINTER = 0;

  struct Settings {
    /// Frames the player looks at a stage before its first move in each attempt.
    int firstMoveDelay = 0;
  };

  AutoPlayer() = default;
  explicit AutoPlayer(Settings settings) : settings_(settings) {}

  /// Plays one frame: adds the pointer events it makes now and its presses of the back key to
  /// `out`. Called once a frame, at the input step; it counts the frames itself, reads the game
  /// only through GameFacade, and logs "autoplay: stage N cleared" (or "failed") at each result.
  void Read(long frame, engine::InputFrame& out) override;
  /// The run has come back to the title and the player has pressed the back key.
  bool Done() const { return done_; }

 private:
  struct Drag {
    RouteSearch::Move move;
    int pressTry = 0;                 ///< which point of the block is pressed
    int step = -1;                    ///< -1: not pressed yet; 0: pressed; 1..: moves made
    engine::Vec2 from;                ///< screen point of the press
    std::vector<engine::Vec2> moves;  ///< screen points of the moves; the release is at the last
  };

  void PlayTitle(bool ready, std::vector<engine::PointerEvent>& out, int& backPresses);
  void PlayResult(const GameFacade::State& state, engine::InputFrame& out);
  /// Back at the title after the run: opens the stage select, logs what it says of the run, and
  /// closes it; true while it is busy with that.
  bool LookAtStageSelect(std::vector<engine::PointerEvent>& out, int& backPresses);
  /// Once a run, at its first result: asks to leave with the back key and answers Cancel; true
  /// while it is busy with that.
  bool AnswerLeaveQuestion(std::vector<engine::PointerEvent>& out, int& backPresses);
  /// "autoplay: stage N cleared in F frames, result after G frames" (or failed, with the tally).
  void LogAttempt(const GameFacade::State& state);
  void PlayStage(const GameFacade::State& state, std::vector<engine::PointerEvent>& out);
  /// Sends the next event of the drag under way; false once it is over.
  bool Continue(Drag& drag, std::vector<engine::PointerEvent>& out);
  /// Picks where to press the block and where to let go; false when no point of it will do.
  bool Aim(Drag& drag) const;
  bool AlreadyThere(const RouteSearch::Move& move) const;
  /// Down now, up in the next frame.
  void Tap(engine::Vec2 at, std::vector<engine::PointerEvent>& out);
  /// Waits `frames` frames (counted from now) before the next action; true while waiting.
  bool Waiting(int frames);

  Settings settings_;
  long frame_ = 0;
  long waitStart_ = -1;
  std::optional<engine::Vec2> release_;   ///< a tap's up, due in the next frame
  std::vector<RouteSearch::Move> moves_;  ///< decided and not yet dragged
  std::optional<Drag> drag_;
  StagePlanner planner_;
  /// Where a look at a view the player opens itself stands.
  enum class Look { NotYet, Opened, Closed, Done };

  bool inAttempt_ = false;
  bool lastFailed_ = false;  ///< the last attempt failed
  long attemptStart_ = 0;    ///< the attempt's first frame in play, after its intro
  long decidedAt_ = -1;      ///< the frame its decision was seen, -1 before
  Look select_ = Look::NotYet;
  Look question_ = Look::NotYet;
  int results_ = 0;
  bool done_ = false;
};
