#include "game/autoplay/AutoPlayer.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "game/autoplay/PlaySnapshot.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameSceneManager.h"
#include "game/scene/TitleScene.h"
#include "game/stage/Game.h"
#include "game/stage/OperatableManager.h"
#include "game/stage/StageEndState.h"
#include "game/stage/StageStartState.h"
#include "game/ui/CustomButton.h"
#include "game/ui/FadeView.h"
#include "game/ui/InputPanel.h"
#include "game/ui/OperateView.h"
#include "game/ui/ResultView.h"
#include "game/ui/TitleView.h"
#include "game/ui/UITap.h"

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

GameScene* CurrentGame() {
  engine::Ref<GameSceneManager> manager = GameSceneManager::Instance();
  return manager ? dynamic_cast<GameScene*>(manager->CurrentScene()) : nullptr;
}

const engine::GameObject* InputPanelOf(const GameScene& game) {
  const OperateView* view = game.OperateView().Get();
  const InputPanel* panel = view ? view->inputPanel.Get() : nullptr;
  return panel && panel->GetGameObject().ActiveInHierarchy() ? &panel->GetGameObject() : nullptr;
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

void AutoPlayer::Play(std::vector<engine::PointerEvent>& out, int& backPresses) {
  ++frame_;
  if (done_) return;
  if (release_) {
    out.push_back(Event(engine::PointerEvent::Type::Up, *release_));
    release_.reset();
    return;
  }
  engine::Ref<GameSceneManager> manager = GameSceneManager::Instance();
  if (!manager) return;
  if (dynamic_cast<TitleScene*>(manager->CurrentScene())) {
    PlayTitle(out, backPresses);
  } else if (GameScene* game = CurrentGame(); game && game->StateMachine()) {
    BaseGameState* state = game->StateMachine()->CurrentState();
    if (auto* start = dynamic_cast<StageStartState*>(state)) {
      // The attempt begins for the player once the stage's intro is gone.
      if (!start->InIntro()) PlayStage(out);
    } else if (dynamic_cast<StageEndState*>(state)) {
      PlayResult(out);
    }
  }
}

void AutoPlayer::PlayTitle(std::vector<engine::PointerEvent>& out, int& backPresses) {
  engine::Ref<GameSceneManager> manager = GameSceneManager::Instance();
  auto* title = dynamic_cast<TitleScene*>(manager->CurrentScene());
  const FadeView* fade = manager->GetFadeView().Get();
  const TitleView* view = title->GetTitleView().Get();
  const CustomButton* play = view ? view->playButton.Get() : nullptr;
  if (!manager->Ready() || (fade && fade->GetGameObject().ActiveInHierarchy()) || !play) {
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
  const engine::Vec2 at = UITap::CentreOf(*play);
  if (UITap::Reaches(at, play->GetGameObject())) Tap(at, out);
}

void AutoPlayer::PlayResult(std::vector<engine::PointerEvent>& out) {
  GameScene* game = CurrentGame();
  auto* end = dynamic_cast<StageEndState*>(game->StateMachine()->CurrentState());
  const ResultView* view = end->GetResultView().Get();
  if (!view || !view->GetGameObject().ActiveInHierarchy() || !view->Data() || !view->Data()->masterStage) {
    waitStart_ = -1;
    return;
  }
  if (inAttempt_) {
    inAttempt_ = false;
    ++results_;
    const StagePlayData& data = *view->Data();
    lastStage_ = data.masterStage->id;
    lastFailed_ = !data.IsClear();
    engine::Log::Info("autoplay: stage " + std::to_string(data.masterStage->id) +
                      (data.IsClear() ? " cleared" : " failed"));
  }
  if (Waiting(RESULT_WAIT)) return;
  const CustomButton* next = view->nextButton.Get();
  if (!next) return;
  const engine::Vec2 at = UITap::CentreOf(*next);
  if (UITap::Reaches(at, next->GetGameObject())) Tap(at, out);
}

void AutoPlayer::PlayStage(std::vector<engine::PointerEvent>& out) {
  GameScene* game = CurrentGame();
  engine::Ref<GameSceneManager> manager = GameSceneManager::Instance();
  const engine::GameObject* panel = InputPanelOf(*game);
  if (!manager->Ready() || game->IsShowingAd() || !panel) return;
  if (!inAttempt_) {
    inAttempt_ = true;
    attemptStart_ = frame_;
    const StagePlayData* data = game->StagePlayData().get();
    planner_.Begin(data && data->masterStage ? data->masterStage->id : 0, lastFailed_);
    moves_.clear();
    drag_.reset();
  }
  if (drag_) {
    if (!Continue(*drag_, out)) drag_.reset();
    return;
  }
  if (frame_ - attemptStart_ < settings_.firstMoveDelay) return;
  if (moves_.empty()) {
    std::optional<PlaySnapshot> snapshot = PlaySnapshot::Read();
    if (!snapshot) return;
    auto reachable = [panel](engine::Vec3 centre) {
      const engine::Vec2 at = ScreenOf(centre);
      return OnScreen(at) && UITap::Reaches(at, *panel);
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
  engine::Ref<OperatableManager> blocks = OperatableManager::Instance();
  const engine::GameObject* block = blocks && move.block < blocks->operatableList.size()
                                        ? blocks->operatableList[move.block].Get()
                                        : nullptr;
  return block && (block->GetTransform().Position() - move.position).Length() < ALREADY_THERE;
}

bool AutoPlayer::Aim(Drag& drag) const {
  GameScene* game = CurrentGame();
  engine::Ref<OperatableManager> blocks = OperatableManager::Instance();
  const engine::GameObject* panel = game ? InputPanelOf(*game) : nullptr;
  if (!blocks || !panel || drag.move.block >= blocks->operatableList.size()) return false;
  const engine::GameObject* block = blocks->operatableList[drag.move.block].Get();
  if (!block) return false;
  const engine::Vec3 centre = block->GetTransform().Position();
  const engine::Quat rotation = block->GetTransform().Rotation();
  constexpr int TRIES = static_cast<int>(std::size(PRESS_POINTS));
  const std::vector<engine::Vec3> steps = StagePlanner::DragSteps(centre, drag.move);
  for (; drag.pressTry < TRIES; ++drag.pressTry) {
    // The block follows the finger: pressed off its middle, the finger stays as far off it.
    const engine::Vec3 offset = rotation * engine::Vec3{PRESS_POINTS[drag.pressTry], 0, 0};
    const engine::Vec2 from = ScreenOf(centre + offset);
    bool clear = OnScreen(from) && UITap::Reaches(from, *panel);
    std::vector<engine::Vec2> moves;
    for (std::size_t k = 0; k < steps.size() && clear; ++k) {
      moves.push_back(ScreenOf(steps[k] + offset));
      // Passing over a button on the way would end the drag there.
      clear = OnScreen(moves.back()) && UITap::Reaches(moves.back(), *panel);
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
    engine::Ref<Game> g = Game::Instance();
    engine::Ref<OperatableManager> blocks = OperatableManager::Instance();
    const engine::Transform* held = g ? g->SelectOperatable().Get() : nullptr;
    const engine::GameObject* wanted = blocks && drag.move.block < blocks->operatableList.size()
                                           ? blocks->operatableList[drag.move.block].Get()
                                           : nullptr;
    if (!held || !wanted || held != &wanted->GetTransform()) {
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
