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

engine::Vec2 ScreenOf(engine::Vec3 world) {
  engine::Camera* camera = engine::Camera::Main();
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

bool AutoPlayer::Waiting(int frames) {
  if (waitStart_ < 0) waitStart_ = frame_;
  return frame_ - waitStart_ < frames;
}

void AutoPlayer::Tap(engine::Vec2 at, std::vector<engine::PointerEvent>& out) {
  out.push_back(Event(engine::PointerEvent::Type::Down, at));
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
  if (state.scene == GameFacade::Scene::Title) {
    PlayTitle(state.ready, out.pointers, out.backPresses);
  } else if (state.scene == GameFacade::Scene::Game) {
    if (state.stage == Stage::InPlay) {
      PlayStage(state, out.pointers);
    } else if (state.stage == Stage::Ending || state.stage == Stage::Result) {
      PlayResult(state, out.pointers);
    }
  }
}

void AutoPlayer::PlayTitle(bool ready, std::vector<engine::PointerEvent>& out, int& backPresses) {
  const engine::GameObject* play = GameFacade::Find(PLAY_BUTTON);
  if (!ready || !play) {
    waitStart_ = -1;
    return;
  }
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

void AutoPlayer::PlayResult(const GameFacade::State& state, std::vector<engine::PointerEvent>& out) {
  if (state.stage != GameFacade::Stage::Result) {
    waitStart_ = -1;
    return;
  }
  if (inAttempt_) {
    inAttempt_ = false;
    ++results_;
    lastStage_ = state.stageId;
    lastFailed_ = !state.cleared;
    engine::Log::Info("autoplay: stage " + std::to_string(state.stageId) +
                      (state.cleared ? " cleared" : " failed"));
  }
  if (Waiting(RESULT_WAIT)) return;
  const engine::GameObject* next = GameFacade::Find(NEXT_BUTTON);
  if (!next) return;
  const engine::Vec2 at = GameFacade::CentreOf(*next);
  if (GameFacade::Reaches(at, *next)) Tap(at, out);
}

void AutoPlayer::PlayStage(const GameFacade::State& state, std::vector<engine::PointerEvent>& out) {
  const engine::GameObject* panel = GameFacade::Find(INPUT_PANEL);
  if (!state.ready || state.adShowing || !panel) return;
  if (!inAttempt_) {
    inAttempt_ = true;
    attemptStart_ = frame_;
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
