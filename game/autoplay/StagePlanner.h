// StagePlanner: the built-in player's tactics for one attempt at a stage: one colour at a time, blocks
// put where planning simulations send that colour's balls into their goal (more: game/autoplay/README.md).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "game/autoplay/PlaySimulation.h"
#include "game/autoplay/RouteSearch.h"
#include "game/facade/PlaySnapshot.h"

class StagePlanner {
 public:
  /// Moves of the finger along each straight stretch of a drag (one a frame, between the press
  /// and the release): a straight drag, and each of the three stretches of one round the side.
  static constexpr int LEG_MOVES = 6;
  static constexpr int VIA_LEG_MOVES = 3;

  /// Where the block dragged by `move` from `from` stands after each move of the finger.
  static std::vector<engine::Vec3> DragSteps(engine::Vec3 from, const RouteSearch::Move& move);

  /// Starts an attempt at stage `stageId`. After a failed attempt at the same stage the
  /// placements that attempt relied on are left out, so that the next one plays differently.
  void Begin(int stageId, bool afterFailure);
  /// The blocks to move now (none: leave the field as it is), decided from the stage as it stands
  /// at frame `frame` of the attempt. `reachable` says where a block may be put.
  std::vector<RouteSearch::Move> Decide(const PlaySnapshot& snapshot, long frame,
                                        const RouteSearch::Reachable& reachable);

 private:
  struct Outcome {
    std::array<int, 3> scored{};     ///< per colour
    std::array<int, 3> untouched{};  ///< of them, those that met nothing but their goal
    int firstScore = 0;              ///< frame of the first score of the colour asked about (0: none)
    int doneFrame = 0;               ///< frame its goal had what it needs (0: not in the horizon)
    int knocks = 0;                  ///< balls the dragged blocks met on their way
  };
  struct Ban {
    ColorType color;
    RouteSearch::Move move;
  };
  struct Searched {
    ColorType color;
    PlaySimulation::Layout layout;
    std::vector<RouteSearch::Route> routes;
  };
  /// The balls of the served colour followed since its blocks were placed.
  struct Watch {
    long from = 0;                                       ///< the frame the blocks are in place
    std::vector<std::pair<std::uint64_t, float>> balls;  ///< ball object, life when last seen
    int left = 0;                                        ///< of them, left play
    int scored = 0;                                      ///< of them, scored
    int progress = 0;                                    ///< the colour's count when last seen
  };

  /// The stage played on from the snapshot, the moves made as the player makes them, until the
  /// goals of `until` have what they need, at most HORIZON frames (`firstScore` and `doneFrame`
  /// are of `color`). Without `launches` only the balls in play now are played, until none is left.
  Outcome Predict(const PlaySnapshot& snapshot, const std::vector<RouteSearch::Move>& moves, ColorType color,
                  const std::vector<ColorType>& until, bool launches) const;
  /// The best moves to serve one of `colors` with, judged by predictions. Given `stay` (what
  /// leaving the field as it is would score), only moves that knock no ball and take no ball of
  /// the other `needed` colours that staying would score are taken.
  std::optional<std::vector<RouteSearch::Move>> Choose(const PlaySnapshot& snapshot,
                                                       const std::vector<ColorType>& colors,
                                                       const RouteSearch::Reachable& reachable,
                                                       const std::vector<ColorType>& needed,
                                                       const Outcome* stay, ColorType& chosen);
  /// The search's routes for `color` with the blocks where they stand, searched once per layout.
  const std::vector<RouteSearch::Route>& Routes(const PlaySnapshot& snapshot, ColorType color,
                                                const RouteSearch::Reachable& reachable);
  bool Banned(ColorType color, const std::vector<RouteSearch::Move>& moves) const;
  /// The same moves dragged round the field's side (`side` -1 left, 1 right) and in at their
  /// height, rather than straight across; none when the side is out of reach.
  static std::optional<std::vector<RouteSearch::Move>> AroundSide(const PlaySnapshot& snapshot,
                                                                  const std::vector<RouteSearch::Move>& moves,
                                                                  int side,
                                                                  const RouteSearch::Reachable& reachable);
  /// Starts serving `color` with `moves`; returns them.
  std::vector<RouteSearch::Move> Serve(const PlaySnapshot& snapshot, ColorType color,
                                       std::vector<RouteSearch::Move> moves, long frame);
  /// Gives up the placement the served colour has, for the rest of the attempt.
  void GiveUp();
  /// Follows what the balls of the served colour launched since its blocks were placed really
  /// do; true when most of them miss.
  bool Missing(const PlaySnapshot& snapshot, long frame);

  int stageId_ = 0;
  std::optional<ColorType> serving_;
  long servingSince_ = 0;
  std::vector<RouteSearch::Move> servingMoves_;
  Watch watch_;
  std::vector<Ban> banned_;
  std::vector<Ban> served_;  ///< every placement served in this attempt
  std::vector<Searched> searched_;
  long noChoiceBefore_ = 0;  ///< a choice found nothing: not tried again before, unless a ball scores
  long lastStallCheck_ = 0;
  // What the last decision saw, so that it is taken again only when something changed.
  int lastLaunched_ = -1;
  int lastProgress_ = -1;
  long lastDecision_ = -1000;
};
