// stage_lab TABLE.json PLAN.json OUT.jsonl: plays a plan of block moves headless, as a player would, and
// writes the pointer events it made as an --input file (the plan's format: tools/stage_lab/README.md).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppInput.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/core/ReadFile.h"
#include "engine/core/Time.h"
#include "engine/json/JsonText.h"
#include "engine/platform/sim/SimRewardedAd.h"
#include "engine/platform/sim/SimulatedAdSdk.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/master/MasterManager.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameSceneManager.h"
#include "game/scene/TitleScene.h"
#include "game/stage/BallManager.h"
#include "game/stage/BallPool.h"
#include "game/stage/OperatableManager.h"
#include "game/stage/StageEndState.h"
#include "game/stage/StageStartState.h"
#include "game/ui/GameView.h"
#include "game/ui/ResultView.h"
#include "game/ui/TitleView.h"
#include "game/ui/UIViewManager.h"
#include "tests/support/ContentHarness.h"
#include "tests/support/GameInput.h"

namespace {

constexpr int DRAG_STEPS = 6;
// 54000 frames for the whole run, counted in Frame, which throws beyond it; that is what ends an
// Until whose condition never comes true.
constexpr long FRAME_LIMIT = 30L * 60 * 30;  // half an hour of play

// The frame counts from the attempt's start, where the first frame is 1; x and y are a target in
// world units, unused by the two taps.
struct Drag {
  long frame;
  int block;  ///< -1: a tap on the ad button instead, -2: on the ad overlay's close button
  float x, y;
};

// Drags are taken strictly in their order, so one with a late frame holds back those behind it. A
// false next ends the run of attempts with this one's result still showing.
struct Attempt {
  std::vector<Drag> drags;
  bool next = true;
};

// Its methods drive the game by pointer events and whole frames, and learn where it is from the
// current scene and its state machine. Pointer queues an event and records it, and Frame then runs
// it; Tap, PressPlay and Play are built from these two, so the recorded frame numbers match what
// was played.
class Lab {
 public:
  /// The engine of a headless run of the game, set up as the game sets it up.
  explicit Lab(const std::string& ads)
      : harness({.input = support::GameInput({}),
                 .services = support::AppServices(
                     {.mode = engine::ParseAdSimMode(ads).value_or(engine::AdSimMode::Fill)})}),
        engine(harness.Engine()),
        events(engine.GetSystem<engine::EventSystem>()) {}

  /// One frame, with the pointer events queued for it; they go to the output as well.
  void Frame() {
    engine.Frame();
    if (engine.FrameCount() > FRAME_LIMIT) throw std::runtime_error("the run never ended");
  }
  void Pointer(const char* type, engine::Vec2 p) {
    // The event belongs to the frame that runs next: queued when the count is 99, it is recorded
    // for frame 100.
    const long frame = static_cast<long>(engine.FrameCount()) + 1;
    engine::PointerEvent::Type t = std::string(type) == "down" ? engine::PointerEvent::Type::Down
                                   : std::string(type) == "up" ? engine::PointerEvent::Type::Up
                                                               : engine::PointerEvent::Type::Move;
    // Written to the file as the replay will read them: short decimals, read back exactly.
    char x[32], y[32];
    std::snprintf(x, sizeof x, "%.2f", p.x);
    std::snprintf(y, sizeof y, "%.2f", p.y);
    p = {static_cast<float>(std::strtod(x, nullptr)), static_cast<float>(std::strtod(y, nullptr))};
    events->Submit({t, 0, p});
    char line[160];
    std::snprintf(line, sizeof line, "{\"frame\":%ld,\"type\":\"%s\",\"x\":%s,\"y\":%s,\"pointer\":0}\n",
                  frame, type, x, y);
    out += line;
  }
  void Until(const std::function<bool()>& done) {
    while (!done()) Frame();
  }
  /// A tap in the middle of a button: down in one frame, up in the next.
  void Tap(const engine::Component& button) {
    // Corners 0 and 2 are opposite each other: (100, 50) and (300, 150) give (200, 100). They
    // serve as pointer positions directly, without the camera projection that Screen does for
    // blocks.
    engine::Vec3 c[4];
    static_cast<const engine::RectTransform&>(button.GetTransform()).GetWorldCorners(c);
    engine::Vec2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    Pointer("down", at);
    Frame();
    Pointer("up", at);
    Frame();
  }
  static engine::Vec2 Screen(engine::Vec3 world) {
    engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  GameScene* Game() const { return dynamic_cast<GameScene*>(GameSceneManager::Instance()->CurrentScene()); }
  bool TitleReady() const {
    auto manager = GameSceneManager::Instance();
    return dynamic_cast<TitleScene*>(manager->CurrentScene()) && manager->Ready() &&
           UIViewManager::Instance().GetView<TitleView>("TitleView");
  }
  // Not null only in the end state with its view present, which is how Play knows that an attempt
  // is over.
  ResultView* Result() const {
    GameScene* g = Game();
    auto* end =
        g && g->StateMachine() ? dynamic_cast<StageEndState*>(g->StateMachine()->CurrentState()) : nullptr;
    return end ? UIViewManager::Instance().GetView<ResultView>("ResultView").Get() : nullptr;
  }
  bool InStart() const {
    GameScene* g = Game();
    return g && g->StateMachine() && dynamic_cast<StageStartState*>(g->StateMachine()->CurrentState());
  }
  // Also false outside the start state. Play's wait for the intro to go must therefore come after
  // InStart was seen, or it would end at once in some other state.
  bool InIntro() const {
    GameScene* g = Game();
    auto* start =
        g && g->StateMachine() ? dynamic_cast<StageStartState*>(g->StateMachine()->CurrentState()) : nullptr;
    return start && start->InIntro();
  }

  void PressPlay() {
    Until([&] { return TitleReady(); });
    // The title settles; then a tap on play as a player would make it.
    for (int i = 0; i < 20; ++i) Frame();
    Tap(*UIViewManager::Instance().GetView<TitleView>("TitleView")->playButton);
    Until([&] { return InStart(); });
  }

  /// Plays one attempt from its start (the frame the stage's intro has gone, as a player's turn
  /// begins) to its result; false when it has none within `limit` frames.
  bool Play(const Attempt& a, long limit) {
    Until([&] { return !InIntro(); });
    const long start = static_cast<long>(engine.FrameCount());
    std::size_t next = 0;
    while (!Result()) {
      if (static_cast<long>(engine.FrameCount()) - start > limit) {
        std::printf("stage %d TIMEOUT start=%ld frames=%ld\n", Game()->StagePlayData()->masterStage->id,
                    start, limit);
        return false;
      }
      // Number of the frame about to run, 1 for the first. A drag due at 10 sends its down in 10
      // and its moves in 11 to 16, and queues the up for 17; another drag already due at 10 starts
      // in that same frame 17.
      const long now = static_cast<long>(engine.FrameCount()) + 1 - start;
      while (next < a.drags.size() && a.drags[next].frame <= now) DragBlock(a.drags[next++]);
      Frame();
      // The number was taken before the drags, so a multiple of 30 that passes inside a drag
      // prints no line.
      if (trace && now % 30 == 0) {
        StagePlayData& d = *Game()->StagePlayData();
        std::printf("  %4ld launched=%d red=%d green=%d blue=%d inplay=%zu\n", now, d.launchBallNum.Value(),
                    d.redProgress.Value(), d.greenProgress.Value(), d.blueProgress.Value(),
                    BallManager::Instance()->BallPool().ActiveList().size());
      }
    }
    StagePlayData& data = *Game()->StagePlayData();
    const Master::MasterStage& m = *data.masterStage;
    std::printf("stage %d %s start=%ld frames=%ld launched=%d red=%d/%d green=%d/%d blue=%d/%d\n", m.id,
                data.IsClear() ? "CLEAR" : "FAILED", start, static_cast<long>(engine.FrameCount()) - start,
                data.launchBallNum.Value(), data.redProgress.Value(), m.red, data.greenProgress.Value(),
                m.green, data.blueProgress.Value(), m.blue);
    std::fflush(stdout);
    return true;
  }

  // Runs the frames of a drag except the last: the up is only queued and goes with the caller's
  // next Frame. The taps run both of their frames.
  void DragBlock(const Drag& d) {
    if (d.block == -1) {
      Tap(*Game()->GameView()->adButton);
      return;
    }
    if (d.block == -2) {
      // Looked up by name at the moment of the tap; a plan that asks for it with no ad showing
      // ends the run.
      engine::GameObject* close = engine::SceneManager::FindActiveObject(engine::SimRewardedAd::CLOSE_NAME);
      if (!close) throw std::runtime_error("no ad is up to close");
      Tap(close->GetTransform());
      return;
    }
    // The plan's block number is an index into this list as it stands now, and the drag starts
    // from where the block is at this moment.
    auto& list = OperatableManager::Instance()->operatableList;
    if (d.block < 0 || d.block >= static_cast<int>(list.size())) throw std::runtime_error("no such block");
    engine::Vec3 from = list[static_cast<std::size_t>(d.block)]->GetTransform().Position();
    engine::Vec2 a = Screen(from);
    engine::Vec2 b = Screen({d.x, d.y, 0});
    Pointer("down", a);
    Frame();
    // Equal steps, one a frame: from x 100 to 160 the moves go to 110, 120 and so on, and the
    // sixth lands on the target.
    for (int i = 1; i <= DRAG_STEPS; ++i) {
      Pointer("drag", a + (b - a) * (static_cast<float>(i) / DRAG_STEPS));
      Frame();
    }
    Pointer("up", b);
  }

  bool trace = false;
  // Declared before harness, so it is built first and destroyed last and spans the harness's whole
  // life; engine and events come after harness because they are taken from it.
  engine::CaptureLogSink log;
  support::ContentHarness harness;
  engine::Engine& engine;
  engine::EventSystem* events;
  // Filled by Pointer and written by main only at the end, so a timeout or an exception before
  // that leaves the output file untouched.
  std::string out;
};

/// The plan's JSON; a file that cannot be read or parsed, or that holds no "attempts", throws one
/// line naming it.
nlohmann::json ReadPlan(const std::string& path) {
  const std::string name = engine::Quote(path, engine::QUOTE_NAME_CHARS);
  std::string text;
  try {
    text = engine::ReadFile(path, 64u * 1024u * 1024u);
  } catch (const engine::FileReadError& e) {
    throw std::runtime_error("cannot read plan " + name + ": " + e.what());
  }
  try {
    nlohmann::json plan = engine::JsonText::Parse(text);
    if (!plan.is_object() || !plan.contains("attempts"))
      throw std::runtime_error("cannot read plan " + name + ": it holds no \"attempts\"");
    return plan;
  } catch (const engine::JsonTextError& e) {
    throw std::runtime_error("cannot read plan " + name + ": line " + std::to_string(e.Line()) + ", column " +
                             std::to_string(e.Column()) + ": " + e.Why());
  }
}

}  // namespace

// Returns 0 when the plan was played, even if an attempt ended in FAILED, 1 when one had no result
// within its limit, and 2 for bad usage or an exception.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: stage_lab TABLE.json PLAN.json OUT.jsonl\n");
    return 2;
  }
  try {
    nlohmann::json plan = ReadPlan(argv[2]);
    std::vector<Attempt> attempts;
    for (const auto& a : plan.at("attempts")) {
      Attempt at;
      for (const auto& d : a.value("drags", nlohmann::json::array())) {
        // Two forms: {"at": 90, "tap": "ad"} is a tap, and [60, 0, 1.5, 4] drags block 0 to (1.5,
        // 4) from frame 60. A tap word other than ad means the close button.
        if (d.is_object()) {
          at.drags.push_back(
              {d.at("at").get<long>(), d.at("tap").get<std::string>() == "ad" ? -1 : -2, 0, 0});
        } else {
          at.drags.push_back(
              {d.at(0).get<long>(), d.at(1).get<int>(), d.at(2).get<float>(), d.at(3).get<float>()});
        }
      }
      at.next = a.value("next", true);
      attempts.push_back(at);
    }
    // A table that cannot be read stops here, named, rather than inside the run's boot.
    Master::MasterManager::Instance().SetStageFileOverride(argv[1]);
    Master::MasterManager::Instance().Init();
    Lab lab(plan.value("ads", std::string("fill")));
    lab.trace = plan.value("trace", false);
    lab.harness.Boot();
    lab.PressPlay();
    // Id and record are changed together, before the start state is entered anew for the chosen
    // stage; a start of 1 or none leaves the stage PressPlay reached.
    if (int start = plan.value("start", 0); start > 1) {
      StagePlayData& data = *lab.Game()->StagePlayData();
      data.masterStageId = start;
      data.masterStage = Master::MasterManager::Instance().Stage().Get(start);
      lab.Game()->StateMachine()->Change(GameStateType::StageStart);
    }
    // 9000 frames by default, for each attempt on its own.
    const long limit = plan.value("limit", 30L * 60 * 5);
    for (std::size_t i = 0; i < attempts.size(); ++i) {
      if (!lab.Play(attempts[i], limit)) return 1;
      if (!attempts[i].next) break;
      for (int k = 0; k < 10; ++k) lab.Frame();
      lab.Tap(*lab.Result()->nextButton);
      // After the last attempt no stage start is awaited. With playAgain, PressPlay waits for the
      // title instead, so that last press has to lead there.
      if (i + 1 < attempts.size()) lab.Until([&] { return lab.InStart(); });
    }
    if (plan.value("playAgain", false)) lab.PressPlay();
    for (int k = 0; k < 30; ++k) lab.Frame();
    std::printf("frames=%ld\n", static_cast<long>(lab.engine.FrameCount()));
    std::ofstream(argv[3]) << lab.out;
    for (const auto& e : lab.log.Entries())
      if (e.level != engine::LogLevel::Info)
        std::printf("%s %s\n", engine::Log::Prefix(e.level), e.text.c_str());
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "stage_lab: %s\n", ex.what());
    return 2;
  }
  return 0;
}
