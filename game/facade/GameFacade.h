// GameFacade: the running game as a player from outside reads it (the built-in player, tests,
// tools): where the flow stands, what to press found by its path of names, the stage in play.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "game/facade/PlaySnapshot.h"

class GameFacade {
 public:
  GameFacade() = delete;

  /// The logical scene that is current.
  enum class Scene { None, Title, Game, Other };
  /// In the game scene, once its stage machine runs: an attempt's intro (no touch reaches the
  /// field yet), the attempt in play, its end with balls still finishing and no result shown yet,
  /// or the result shown.
  enum class Stage { None, Intro, InPlay, Ending, Result };

  struct State {
    Scene scene = Scene::None;
    Stage stage = Stage::None;
    /// The scene manager takes a change and no fade covers the screen.
    bool ready = false;
    /// A rewarded ad is up; the game stands still until it ends.
    bool adShowing = false;
    /// In the game scene: the stage played (0 before it has a record) and whether it is cleared.
    int stageId = 0;
    bool cleared = false;
    /// The attempt has been decided (cleared, or a clear out of reach): it only plays out now.
    bool decided = false;
    /// Balls each goal (red, green, blue) has taken and needs; a target of 0 is a goal not shown.
    struct Goal {
      int progress = 0;
      int target = 0;
    };
    std::array<Goal, 3> goals{};
    /// Balls launched in the attempt, and the stage's total (below 1: no limit).
    int launched = 0;
    int totalBall = 0;
  };

  /// Where a block stands.
  struct Pose {
    engine::Vec3 position;
    engine::Quat rotation;
  };

  /// The flow as it stands now.
  static State Read();

  /// The object at `path`, active in the hierarchy: a view's name as the view manager has it, then
  /// the names of the objects below it, "/" between ("TitleView/PlayButton",
  /// "ResultView/Panel/Next"); null when any name is missing or the object is inactive.
  static const engine::GameObject* Find(std::string_view path);
  /// The text shown by the object at `path` (as Find finds it); none when it shows no text.
  static std::optional<std::string> TextOf(std::string_view path);
  /// The middle of a UI object on the screen, in pixels (its canvas lays it out in pixels).
  static engine::Vec2 CentreOf(const engine::GameObject& object);
  /// Whether a press at `p` (screen pixels) would reach `object` (or something in it) and
  /// nothing above it.
  static bool Reaches(engine::Vec2 p, const engine::GameObject& object);

  /// Where block `index` stands now (the game's order, as the snapshot's blocks); none when the
  /// stage has no such block.
  static std::optional<Pose> Block(std::size_t index);
  /// Whether the finger on the field holds block `index`.
  static bool Holds(std::size_t index);
  /// The stage in play copied out, read at the input step; none outside an attempt in play.
  static std::optional<PlaySnapshot> Snapshot();
};
