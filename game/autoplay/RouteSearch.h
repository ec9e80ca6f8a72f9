// RouteSearch: finds where to put blocks so that a ball launched from the launch point ends in the goal of
// its colour, by trying placements along its path in simulations of a single ball (game/autoplay/README.md).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vec.h"
#include "game/autoplay/PlaySimulation.h"
#include "game/facade/PlaySnapshot.h"
#include "game/stage/ColorType.h"

class RouteSearch {
 public:
  struct Move {
    std::size_t block = 0;
    engine::Vec3 position;
    /// Points the block is dragged through on its way, in order (none: straight there).
    std::vector<engine::Vec3> via;
  };
  struct Route {
    std::vector<Move> moves;  ///< in order; empty: the field already routes the ball
    int frames = 0;           ///< from the launch to the score, in the planning simulation
    int robustness = 0;       ///< nearby placements (of 4) that score as well
    int stream = 0;           ///< balls of the colour scored of a stream as the stage launches them
  };
  /// Whether a block may be put at a centre position (on screen, clear of the controls).
  using Reachable = std::function<bool(engine::Vec3)>;

  RouteSearch(const PlaySnapshot& snapshot, Reachable reachable);

  /// Routes for a ball of `color` into its goal with the blocks of `layout`, moving only blocks
  /// in `movers`, best first (best in a stream, then most robust, then quickest). Empty when
  /// none was found.
  std::vector<Route> Find(ColorType color, const PlaySimulation::Layout& layout,
                          const std::vector<std::size_t>& movers) const;

  /// Planning simulations run by the last Find (for measuring).
  long Simulations() const { return simulations_; }

 private:
  struct Trace;
  struct Box2 {
    engine::Vec2 min, max;
  };

  /// The flight of one ball from `start` (frame `startFrame` of its life) until it scores,
  /// leaves play or can no longer reach anything.
  Trace Fly(ColorType color, const PlaySimulation::Layout& layout, const PlaySnapshot::BallState& start,
            double stepRemainder, int startFrame, bool record) const;
  /// A block set under the ball's path of a trace; `restart` is the trace's frame to fly on from.
  struct Placement {
    std::size_t block = 0;
    engine::Vec3 centre;
    int restart = 0;
  };
  /// Placements of `block` under the free flight of `trace` after its frame `after`, every
  /// `spacing` units of path, the ball landing at each of `along` (block-local x).
  std::vector<Placement> Intercepts(const Trace& trace, std::size_t block, int after, float spacing,
                                    const std::vector<float>& along,
                                    const PlaySimulation::Layout& layout) const;
  /// Whether a ball in free flight at `s` falls below `lowest` without nearing any of `bodies`.
  bool Misses(const PlaySnapshot::BallState& s, const std::vector<Box2>& bodies, float lowest) const;
  /// Places out of the ball's way to park a block that stands in it, the likeliest first.
  std::vector<engine::Vec3> ParkingSpots(std::size_t block) const;
  bool Fits(std::size_t block, engine::Vec3 centre, const PlaySimulation::Layout& layout) const;
  Box2 BoundsOf(const engine::BodyDesc& body, engine::Vec3 position) const;
  /// The flight of `base` on from just before the placement, with the block there.
  Trace TryAt(ColorType color, const Trace& base, const PlaySimulation::Layout& layout, const Placement& p,
              bool record) const;
  /// How many of four placements a little off `p` score too.
  /// Balls of `color` scored of a stream of them launched on the stage's schedule onto an
  /// empty field laid out as `layout`.
  int Stream(ColorType color, const PlaySimulation::Layout& layout) const;
  int Robustness(ColorType color, const Trace& base, const PlaySimulation::Layout& layout,
                 const Placement& p) const;

  const PlaySnapshot& snapshot_;
  Reachable reachable_;
  /// One planning world for every flight: building one costs far more than a flight.
  mutable PlaySimulation sim_;
  /// The snapshot with the goals as full as they get before the end, and a world for streams.
  PlaySnapshot dense_;
  std::unique_ptr<PlaySimulation> streamSim_;
  mutable long simulations_ = 0;
};
