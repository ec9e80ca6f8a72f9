#include "game/autoplay/AutoPlayer.h"

#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "game/facade/GameFacade.h"

namespace {

// A person's pauses, in frames: before pressing play, before pressing next, before leaving.
constexpr int TITLE_WAIT = 20;
constexpr int RESULT_WAIT = 15;
// Pixels kept clear of the screen's edges by the finger.
constexpr float EDGE = 24;
// A drag shorter than this (pixels) would stay a tap: it goes out and back.
constexpr float SHORT_DRAG = 16;
constexpr engine::Vec2 DETOUR{0, 30};
// A block this close to where it should go (world units) is left where it is.
constexpr float ALREADY_THERE = 0.02f;
// Points along a block (block-local x) tried for the press, the middle first.
constexpr float PRESS_POINTS[] = {0.0f, 1.5f, -1.5f, 0.8f, -0.8f};
// What it presses, by the names of the objects in the views.
constexpr std::string_view PLAY_BUTTON = "TitleView/PlayButton";
constexpr std::string_view NEXT_BUTTON = "ResultView/Panel/Next";
constexpr std::string_view INPUT_PANEL = "OperateView/InputPanel";
constexpr std::string_view STAGES_BUTTON = "TitleView/StagesButton";
constexpr std::string_view STAGE_SELECT_CLOSE = "StageSelectView/CloseButton";
constexpr std::string_view STAGE_SELECT_SUMMARY = "StageSelectView/Summary";
constexpr std::string_view POPUP_TITLE = "PopupView/Frame/Title";
constexpr std::string_view POPUP_CANCEL = "PopupView/Frame/Buttons/CancelButton";
// Frames it waits at most for a view it opened to come up before it goes on without it.
constexpr int VIEW_WAIT = 90;

/// The object at `path` when a tap at its middle would reach it: shown, on top, taking touches.
const engine::GameObject* Tappable(std::string_view path) {
  const engine::GameObject* object = GameFacade::Find(path);
  return object && GameFacade::Reaches(GameFacade::CentreOf(*object), *object) ? object : nullptr;
}

/// "red 2/3, blue 0/2, 14 of 14 balls": the goals shown and the balls, as the stage displays them.
std::string Tally(const GameFacade::State& state) {
  static constexpr const char* NAMES[] = {"red", "green", "blue"};
  std::string text;
  for (std::size_t i = 0; i < state.goals.size(); ++i) {
    if (state.goals[i].target <= 0) continue;
    text += std::string(NAMES[i]) + " " + std::to_string(state.goals[i].progress) + "/" +
            std::to_string(state.goals[i].target) + ", ";
  }
  text += std::to_string(state.launched) +
          (state.totalBall >= 1 ? " of " + std::to_string(state.totalBall) + " balls" : " balls");
  return text;
}

engine::Vec2 ScreenOf(engine::Vec3 world) {
  engine::Camera* camera = engine::Camera::Main();
  // Without a main camera the point lies off the screen, so OnScreen turns it down and no press is
  // aimed there.
  if (!camera) return {-1, -1};
  engine::Vec3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

bool OnScreen(engine::Vec2 p) {
  return p.x >= EDGE && p.y >= EDGE && p.x <= static_cast<float>(engine::Screen::Width()) - EDGE &&
         p.y <= static_cast<float>(engine::Screen::Height()) - EDGE;
}

engine::PointerEvent Event(engine::PointerEvent::Type type, engine::Vec2 at) {
  return {type, AutoPlayer::POINTER, at};
}

}  // namespace

// The first call starts the count: begun at frame 100 with 20 frames, it is true through frame 119
// and false from 120. It stays false until waitStart_ is -1 again, so a covered button is tried
// every frame without a new pause.
bool AutoPlayer::Waiting(int frames) {
  if (waitStart_ < 0) waitStart_ = frame_;
  return frame_ - waitStart_ < frames;
}

void AutoPlayer::Tap(engine::Vec2 at, std::vector<engine::PointerEvent>& out) {
  out.push_back(Event(engine::PointerEvent::Type::Down, at));
  // Play sends this release before anything else next frame; clearing the wait gives the next
  // screen a full pause of its own.
  release_ = at;
  waitStart_ = -1;
}

void AutoPlayer::Read(long, engine::InputFrame& out) {
  ++frame_;
  if (done_) return;
  if (release_) {
    out.pointers.push_back(Event(engine::PointerEvent::Type::Up, *release_));
    release_.reset();
    return;
  }
  using Stage = GameFacade::Stage;
  const GameFacade::State state = GameFacade::Read();
  // Seen at the input step, as the frame after the one it was decided in, like the result.
  if (inAttempt_ && state.decided && decidedAt_ < 0) decidedAt_ = frame_;
  if (state.scene == GameFacade::Scene::Title) {
    PlayTitle(state.ready, out.pointers, out.backPresses);
  } else if (state.scene == GameFacade::Scene::Game) {
    if (state.stage == Stage::InPlay) {
      PlayStage(state, out.pointers);
    } else if (state.stage == Stage::Ending || state.stage == Stage::Result) {
      PlayResult(state, out);
    }
  }
}

void AutoPlayer::PlayTitle(bool ready, std::vector<engine::PointerEvent>& out, int& backPresses) {
  const engine::GameObject* play = GameFacade::Find(PLAY_BUTTON);
  if (!ready || !play) {
    waitStart_ = -1;
    return;
  }
  if (results_ > 0 && LookAtStageSelect(out, backPresses)) return;
  if (Waiting(TITLE_WAIT)) return;
  if (results_ > 0) {
    // The whole run has been played: leave, as the back key does on the title.
    ++backPresses;
    done_ = true;
    return;
  }
  const engine::Vec2 at = GameFacade::CentreOf(*play);
  if (GameFacade::Reaches(at, *play)) Tap(at, out);
}

bool AutoPlayer::LookAtStageSelect(std::vector<engine::PointerEvent>& out, int& backPresses) {
  switch (select_) {
    case Look::NotYet:
      if (Waiting(TITLE_WAIT)) return true;
      if (const engine::GameObject* stages = Tappable(STAGES_BUTTON)) {
        Tap(GameFacade::CentreOf(*stages), out);
        select_ = Look::Opened;
        return true;
      }
      select_ = Look::Done;  // a title without the button: nothing to look at
      return false;
    case Look::Opened:
      if (!Tappable(STAGE_SELECT_CLOSE)) {
        if (!Waiting(VIEW_WAIT)) return true;
        engine::Log::Info("autoplay: the stage select did not open");
        select_ = Look::Done;
        return false;
      }
      if (Waiting(RESULT_WAIT)) return true;
      engine::Log::Info("autoplay: the stage select says '" +
                        GameFacade::TextOf(STAGE_SELECT_SUMMARY).value_or("") + "'");
      // Closed with the back key, as a phone's player would.
      ++backPresses;
      select_ = Look::Closed;
      waitStart_ = -1;
      return true;
    case Look::Closed:
      if (Tappable(STAGE_SELECT_CLOSE)) return true;
      select_ = Look::Done;
      return false;
    case Look::Done:
      return false;
  }
  return false;
}

bool AutoPlayer::AnswerLeaveQuestion(std::vector<engine::PointerEvent>& out, int& backPresses) {
  switch (question_) {
    case Look::NotYet:
      // Once in a run, at its first result: the back key asks whether to leave; the player stays.
      ++backPresses;
      question_ = Look::Opened;
      waitStart_ = -1;
      return true;
    case Look::Opened:
      if (const engine::GameObject* cancel = Tappable(POPUP_CANCEL)) {
        if (Waiting(RESULT_WAIT)) return true;
        engine::Log::Info("autoplay: asked '" + GameFacade::TextOf(POPUP_TITLE).value_or("") + "', stays");
        Tap(GameFacade::CentreOf(*cancel), out);
        question_ = Look::Closed;
        return true;
      }
      if (!Waiting(VIEW_WAIT)) return true;
      engine::Log::Info("autoplay: the back key asked nothing");
      question_ = Look::Done;
      return false;
    case Look::Closed:
      if (Tappable(POPUP_CANCEL)) return true;
      question_ = Look::Done;
      waitStart_ = -1;
      return true;
    case Look::Done:
      return false;
  }
  return false;
}

void AutoPlayer::PlayResult(const GameFacade::State& state, engine::InputFrame& out) {
  if (state.stage != GameFacade::Stage::Result) {
    waitStart_ = -1;
    return;
  }
  if (inAttempt_) {
    inAttempt_ = false;
    ++results_;
    lastFailed_ = !state.cleared;
    LogAttempt(state);
  }
  if (AnswerLeaveQuestion(out.pointers, out.backPresses)) return;
  if (Waiting(RESULT_WAIT)) return;
  const engine::GameObject* next = GameFacade::Find(NEXT_BUTTON);
  if (!next) return;
  const engine::Vec2 at = GameFacade::CentreOf(*next);
  if (GameFacade::Reaches(at, *next)) Tap(at, out.pointers);
}

void AutoPlayer::LogAttempt(const GameFacade::State& state) {
  std::string line =
      "autoplay: stage " + std::to_string(state.stageId) + (state.cleared ? " cleared" : " failed");
  if (decidedAt_ >= 0) {
    line += " in " + std::to_string(decidedAt_ - attemptStart_) + " frames, result after " +
            std::to_string(frame_ - decidedAt_) + " frames";
  } else {
    line += " after " + std::to_string(frame_ - attemptStart_) + " frames, undecided";
  }
  if (!state.cleared) line += ": " + Tally(state);
  engine::Log::Info(line);
}

void AutoPlayer::PlayStage(const GameFacade::State& state, std::vector<engine::PointerEvent>& out) {
  const engine::GameObject* panel = GameFacade::Find(INPUT_PANEL);
  if (!state.ready || state.adShowing || !panel) return;
  if (!inAttempt_) {
    inAttempt_ = true;
    attemptStart_ = frame_;
    decidedAt_ = -1;
    planner_.Begin(state.stageId, lastFailed_);
    moves_.clear();
    drag_.reset();
  }
  if (drag_) {
    if (!Continue(*drag_, out)) drag_.reset();
    return;
  }
  if (frame_ - attemptStart_ < settings_.firstMoveDelay) return;
  if (moves_.empty()) {
    std::optional<PlaySnapshot> snapshot = GameFacade::Snapshot();
    if (!snapshot) return;
    auto reachable = [panel](engine::Vec3 centre) {
      const engine::Vec2 at = ScreenOf(centre);
      return OnScreen(at) && GameFacade::Reaches(at, *panel);
    };
    moves_ = planner_.Decide(*snapshot, frame_ - attemptStart_, reachable);
  }
  while (!moves_.empty() && !drag_) {
    Drag d;
    d.move = moves_.front();
    moves_.erase(moves_.begin());
    if (!AlreadyThere(d.move) && Aim(d)) drag_ = d;
  }
  if (drag_ && !Continue(*drag_, out)) drag_.reset();
}

bool AutoPlayer::AlreadyThere(const RouteSearch::Move& move) const {
  const std::optional<GameFacade::Pose> block = GameFacade::Block(move.block);
  return block && (block->position - move.position).Length() < ALREADY_THERE;
}

bool AutoPlayer::Aim(Drag& drag) const {
  const engine::GameObject* panel = GameFacade::Find(INPUT_PANEL);
  const std::optional<GameFacade::Pose> block = GameFacade::Block(drag.move.block);
  if (!panel || !block) return false;
  const engine::Vec3 centre = block->position;
  const engine::Quat rotation = block->rotation;
  constexpr int TRIES = static_cast<int>(std::size(PRESS_POINTS));
  const std::vector<engine::Vec3> steps = StagePlanner::DragSteps(centre, drag.move);
  for (; drag.pressTry < TRIES; ++drag.pressTry) {
    // The block follows the finger: pressed off its middle, the finger stays as far off it.
    const engine::Vec3 offset = rotation * engine::Vec3{PRESS_POINTS[drag.pressTry], 0, 0};
    const engine::Vec2 from = ScreenOf(centre + offset);
    bool clear = OnScreen(from) && GameFacade::Reaches(from, *panel);
    std::vector<engine::Vec2> moves;
    for (std::size_t k = 0; k < steps.size() && clear; ++k) {
      moves.push_back(ScreenOf(steps[k] + offset));
      // Passing over a button on the way would end the drag there.
      clear = OnScreen(moves.back()) && GameFacade::Reaches(moves.back(), *panel);
    }
    if (!clear) continue;
    // A drag too short to leave the press's tap zone goes out first and comes back to its end.
    if ((moves.back() - from).Length() < SHORT_DRAG)
      for (std::size_t k = 0; k + 1 < moves.size(); ++k) moves[k] = from + DETOUR;
    drag.from = from;
    drag.moves = std::move(moves);
    return true;
  }
  return false;
}

bool AutoPlayer::Continue(Drag& drag, std::vector<engine::PointerEvent>& out) {
  using T = engine::PointerEvent::Type;
  if (drag.step < 0) {
    out.push_back(Event(T::Down, drag.from));
    drag.step = 0;
    return true;
  }
  if (drag.step == 0) {
    // The press picks the block nearest the finger's line of sight: make sure it was this one.
    if (!GameFacade::Holds(drag.move.block)) {
      out.push_back(Event(T::Up, drag.from));
      ++drag.pressTry;
      drag.step = -1;
      return Aim(drag);
    }
  }
  const auto made = static_cast<std::size_t>(drag.step);
  if (made == drag.moves.size()) {
    out.push_back(Event(T::Up, drag.moves.back()));
    return false;
  }
  out.push_back(Event(T::Move, drag.moves[made]));
  ++drag.step;
  return true;
}
