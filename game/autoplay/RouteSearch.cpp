#include "game/autoplay/RouteSearch.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "game/stage/PlayField.h"

namespace {

// Where on a block the ball is set to land: block-local x from its middle (a block is 5 long).
const std::vector<float> LANDINGS_COARSE{-1.2f, 0.0f, 1.2f};
const std::vector<float> LANDINGS_FINE{-1.6f, -0.8f, 0.0f, 0.8f, 1.6f};
// A block set under the ball stands this much below touching it.
constexpr float CLEARANCE = 0.05f;
// Path length between two tried placements along the ball's path, world units.
constexpr float SPACING_COARSE = 2.0f;
constexpr float SPACING_FINE = 0.7f;
// Blocks are put under the ball down to this far below the lowest goal's bottom.
constexpr float BELOW_GOALS = 2.0f;
// Nothing may stand this close to a placed block (world units).
constexpr float MARGIN = 0.3f;
// The search stops trying a block's placements once this many of them score.
constexpr int ROUTES_PER_BLOCK = 8;
// Two-block routes are tried along the paths of this many one-block tries that came nearest.
constexpr std::size_t NEAR_MISSES = 6;
// Routes whose robustness is measured; the rest are ranked below them.
constexpr std::size_t MEASURED = 6;
// The stream a route is measured with: balls of its colour launched (with the others of the
// stage's cycle between them), and the frames it may take at most.
constexpr int STREAM_BALLS = 4;
constexpr int STREAM_FRAMES = 450;
// Routes measured are this far apart at least (world units).
constexpr float DISTINCT = 1.5f;
// A simulation starts this many frames before the ball meets the placed block.
constexpr int LEAD_FRAMES = 2;
// Free flight: the velocity changed by gravity alone, within this (m/s).
constexpr float FREE_FLIGHT_TOLERANCE = 0.05f;
constexpr float NUDGE = 0.3f;
constexpr int NUDGES = 4;
// Where a block in the way is parked: this far below the lowest goal's bottom, or at its home.
constexpr float PARK_BELOW_GOALS = 3.0f;
constexpr float PARK_X[] = {-12.0f, -6.0f, 0.0f, 6.0f, 12.0f, 18.0f};
// Two flights ending this close (world units) went the same way.
constexpr float ALIKE = 0.01f;
// The parabola of a free flight is followed this many seconds in steps of MISS_STEP, the ball
// taken MISS_MARGIN larger so that nothing it could graze is missed.
constexpr float MISS_HORIZON = 4.0f;
constexpr float MISS_STEP = 0.01f;
constexpr float MISS_MARGIN = 0.3f;
// A ball this slow (m/s) for this many frames has come to rest where it stays.
constexpr float REST_SPEED = 0.3f;
constexpr int REST_FRAMES = 15;

float Distance2(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

struct RouteSearch::Trace {
  /// The ball after each frame (index 0: the start).
  std::vector<PlaySnapshot::BallState> states;
  std::vector<double> remainders;
  std::vector<bool> free;  ///< frame i was free flight
  int startFrame = 0;      ///< frame of the ball's life at index 0
  bool scored = false;
  int scoreFrame = 0;
  float closest = std::numeric_limits<float>::max();
  int firstBlock = -1;  ///< the first block the ball met, or -1
};

RouteSearch::RouteSearch(const PlaySnapshot& snapshot, Reachable reachable)
    : snapshot_(snapshot),
      reachable_(std::move(reachable)),
      sim_(snapshot, PlaySimulation::CurrentLayout(snapshot), {}, false),
      dense_(snapshot) {
  // The stream is as dense as at the end of the stage, when every goal lacks one ball at most:
  // a route that holds then holds before.
  for (PlaySnapshot::GoalState& g : dense_.goals) g.progress = std::max(g.progress, g.target - 1);
  dense_.timeToLaunch = 0;
  streamSim_ = std::make_unique<PlaySimulation>(dense_, PlaySimulation::CurrentLayout(dense_),
                                                std::vector<PlaySnapshot::BallState>{}, true);
}

RouteSearch::Box2 RouteSearch::BoundsOf(const engine::BodyDesc& body, engine::Vec3 position) const {
  Box2 box{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
           {-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()}};
  auto add = [&](engine::Vec3 p) {
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
  };
  auto addBox = [&](engine::Vec3 half, engine::Vec3 centre, engine::Quat rotation) {
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
          add(position +
              body.rotation * (centre + rotation * engine::Vec3{sx * half.x, sy * half.y, sz * half.z}));
  };
  switch (body.shape.type) {
    case engine::ShapeType::Sphere:
      add(position - engine::Vec3::One() * body.shape.radius);
      add(position + engine::Vec3::One() * body.shape.radius);
      break;
    case engine::ShapeType::Box:
      addBox(body.shape.halfExtents, {}, engine::Quat::Identity());
      break;
    case engine::ShapeType::Compound:
      for (const engine::CompoundBox& b : body.shape.boxes) addBox(b.halfExtents, b.position, b.rotation);
      break;
    case engine::ShapeType::TriangleMesh:
      for (engine::Vec3 v : body.shape.vertices) add(position + body.rotation * v);
      break;
  }
  return box;
}

RouteSearch::Trace RouteSearch::Fly(ColorType color, const PlaySimulation::Layout& layout,
                                    const PlaySnapshot::BallState& start, double stepRemainder,
                                    int startFrame, bool record) const {
  ++simulations_;
  std::vector<Box2> bodies;
  // Below everything, or beside everything and moving away, a ball meets nothing more.
  float lowest = std::numeric_limits<float>::max();
  float left = lowest, right = -lowest;
  auto extend = [&](const Box2& b) {
    lowest = std::min(lowest, b.min.y);
    left = std::min(left, b.min.x);
    right = std::max(right, b.max.x);
    bodies.push_back(b);
  };
  for (const PlaySnapshot::GoalState& g : snapshot_.goals) extend(BoundsOf(g.body, g.body.position));
  for (std::size_t i = 0; i < layout.size() && i < snapshot_.blocks.size(); ++i)
    if (layout[i]) extend(BoundsOf(snapshot_.blocks[i].body, *layout[i]));
  const float r = snapshot_.ballBody.shape.radius;
  const PlaySnapshot::GoalState* goal = snapshot_.GoalOf(color);
  const engine::Vec3 target = goal ? goal->body.position : engine::Vec3{};

  PlaySimulation& sim = sim_;
  sim.Reset(layout, {start}, false, stepRemainder);
  Trace t;
  t.startFrame = startFrame;
  t.closest = Distance2(start.position, target);
  if (record) {
    t.states.push_back(start);
    t.remainders.push_back(stepRemainder);
    t.free.push_back(false);
  }
  engine::Vec3 velocity = start.velocity;
  int still = 0;
  bool wasFree = false;
  while (sim.Balls()[0].inPlay) {
    sim.Frame();
    const PlaySimulation::Ball& ball = sim.Balls()[0];
    t.firstBlock = ball.firstBlock;
    if (ball.scored) {
      t.scored = ball.color == color;
      t.scoreFrame = startFrame + sim.FrameCount();
      t.closest = 0;
      break;
    }
    if (!ball.inPlay) break;
    PlaySnapshot::BallState s = sim.StateOf(0);
    t.closest = std::min(t.closest, Distance2(s.position, target));
    const engine::Vec3 before = velocity;
    if (record) {
      const engine::Vec3 expected = before + snapshot_.gravity * (snapshot_.fixedTime * sim.StepsLastFrame());
      t.states.push_back(s);
      t.remainders.push_back(sim.StepRemainder());
      t.free.push_back((s.velocity - expected).Length() < FREE_FLIGHT_TOLERANCE);
    }
    velocity = s.velocity;
    // A recorded flight goes on to the end: blocks may yet be put anywhere along it.
    if (record) continue;
    still = s.velocity.Length() < REST_SPEED ? still + 1 : 0;
    if (still >= REST_FRAMES) break;
    if (s.velocity.y < 0 && s.position.y + r < lowest) break;
    if ((s.velocity.x < 0 && s.position.x + r < left) || (s.velocity.x > 0 && s.position.x - r > right))
      break;
    // In free flight the path is a parabola: one that meets no body on its way down is a miss.
    const bool free =
        (s.velocity - before - snapshot_.gravity * (snapshot_.fixedTime * sim.StepsLastFrame())).Length() <
        FREE_FLIGHT_TOLERANCE;
    if (free && !wasFree && Misses(s, bodies, lowest)) break;
    wasFree = free;
  }
  return t;
}

bool RouteSearch::Misses(const PlaySnapshot::BallState& s, const std::vector<Box2>& bodies,
                         float lowest) const {
  const float r = snapshot_.ballBody.shape.radius + MISS_MARGIN;
  for (float t = 0; t < MISS_HORIZON; t += MISS_STEP) {
    const engine::Vec3 p = s.position + s.velocity * t + snapshot_.gravity * (0.5f * t * t);
    if (p.y + r < lowest) return true;
    for (const Box2& b : bodies)
      if (p.x + r > b.min.x && p.x - r < b.max.x && p.y + r > b.min.y && p.y - r < b.max.y) return false;
  }
  return false;
}

std::vector<engine::Vec3> RouteSearch::ParkingSpots(std::size_t block) const {
  std::vector<engine::Vec3> spots{PlayField::Home(static_cast<int>(block))};
  float floor = std::numeric_limits<float>::max();
  for (const PlaySnapshot::GoalState& g : snapshot_.goals)
    floor = std::min(floor, BoundsOf(g.body, g.body.position).min.y);
  const float y = std::max(floor - PARK_BELOW_GOALS, snapshot_.deadLineY + PARK_BELOW_GOALS);
  for (float x : PARK_X) spots.push_back({x, y, PlayField::PLANE_Z});
  return spots;
}

bool RouteSearch::Fits(std::size_t block, engine::Vec3 centre, const PlaySimulation::Layout& layout) const {
  const Box2 mine = BoundsOf(snapshot_.blocks[block].body, centre);
  auto clear = [&](const Box2& other) {
    return mine.max.x + MARGIN < other.min.x || other.max.x + MARGIN < mine.min.x ||
           mine.max.y + MARGIN < other.min.y || other.max.y + MARGIN < mine.min.y;
  };
  for (const PlaySnapshot::GoalState& g : snapshot_.goals)
    if (!clear(BoundsOf(g.body, g.body.position))) return false;
  for (std::size_t i = 0; i < layout.size() && i < snapshot_.blocks.size(); ++i)
    if (i != block && layout[i] && !clear(BoundsOf(snapshot_.blocks[i].body, *layout[i]))) return false;
  return !reachable_ || reachable_(centre);
}

std::vector<RouteSearch::Placement> RouteSearch::Intercepts(const Trace& trace, std::size_t block, int after,
                                                            float spacing, const std::vector<float>& along,
                                                            const PlaySimulation::Layout& layout) const {
  std::vector<Placement> out;
  const engine::BodyDesc& body = snapshot_.blocks[block].body;
  const float lift = body.shape.halfExtents.y + snapshot_.ballBody.shape.radius + CLEARANCE;
  // A block far below every goal sends nothing back up into one.
  float floor = std::numeric_limits<float>::max();
  for (const PlaySnapshot::GoalState& g : snapshot_.goals)
    floor = std::min(floor, BoundsOf(g.body, g.body.position).min.y);
  floor -= BELOW_GOALS;
  bool first = true;
  engine::Vec3 last;
  for (std::size_t i = static_cast<std::size_t>(std::max(after + 1, LEAD_FRAMES)); i < trace.states.size();
       ++i) {
    const PlaySnapshot::BallState& s = trace.states[i];
    // Only where the ball falls freely and has done so since the restart point.
    bool free = s.velocity.y < -1;
    for (int k = 0; k <= LEAD_FRAMES && free; ++k) free = trace.free[i - static_cast<std::size_t>(k)];
    if (!free || s.position.y < floor) continue;
    if (!first && Distance2(s.position, last) < spacing) continue;
    first = false;
    last = s.position;
    for (float u : along) {
      const engine::Vec3 centre = s.position - body.rotation * engine::Vec3{u, lift, 0};
      if (!Fits(block, centre, layout)) continue;
      out.push_back({block, centre, static_cast<int>(i) - LEAD_FRAMES});
    }
  }
  // Spread over the path (halves, then quarters, ...), so that the first few tried already cover
  // it from end to end: the search stops at a few routes a block.
  std::vector<Placement> spread;
  spread.reserve(out.size());
  std::size_t size = 1;
  while (size < out.size()) size *= 2;
  for (std::size_t i = 0; i < size; ++i) {
    std::size_t r = 0;
    for (std::size_t bit = 1, rev = size / 2; bit < size; bit *= 2, rev /= 2)
      if (i & bit) r |= rev;
    if (r < out.size()) spread.push_back(out[r]);
  }
  return spread;
}

RouteSearch::Trace RouteSearch::TryAt(ColorType color, const Trace& base,
                                      const PlaySimulation::Layout& layout, const Placement& p,
                                      bool record) const {
  PlaySimulation::Layout tried = layout;
  tried[p.block] = p.centre;
  const auto k = static_cast<std::size_t>(p.restart);
  return Fly(color, tried, base.states[k], base.remainders[k], base.startFrame + p.restart, record);
}

int RouteSearch::Stream(ColorType color, const PlaySimulation::Layout& layout) const {
  ++simulations_;
  PlaySimulation& sim = *streamSim_;
  sim.Reset(layout, {}, true, dense_.stepRemainder);
  for (int f = 0; f < STREAM_FRAMES; ++f) {
    sim.Frame();
    int launched = 0;
    bool open = false;
    for (const PlaySimulation::Ball& b : sim.Balls()) {
      if (b.color != color || launched == STREAM_BALLS) continue;
      open = open || b.inPlay;
      ++launched;
    }
    if (launched == STREAM_BALLS && !open) break;
  }
  int scored = 0, counted = 0;
  for (const PlaySimulation::Ball& b : sim.Balls()) {
    if (b.color != color || counted == STREAM_BALLS) continue;
    ++counted;
    scored += b.scored ? 1 : 0;
  }
  return scored;
}

int RouteSearch::Robustness(ColorType color, const Trace& base, const PlaySimulation::Layout& layout,
                            const Placement& p) const {
  if (p.restart < 0) return NUDGES;  // a parked block: anywhere near is as good
  int n = 0;
  for (engine::Vec3 d : {engine::Vec3{NUDGE, 0, 0}, engine::Vec3{-NUDGE, 0, 0}, engine::Vec3{0, NUDGE, 0},
                         engine::Vec3{0, -NUDGE, 0}}) {
    Placement q = p;
    q.centre = p.centre + d;
    if (TryAt(color, base, layout, q, false).scored) ++n;
  }
  return n;
}

std::vector<RouteSearch::Route> RouteSearch::Find(ColorType color, const PlaySimulation::Layout& layout,
                                                  const std::vector<std::size_t>& movers) const {
  simulations_ = 0;
  std::vector<Route> routes;
  if (!snapshot_.GoalOf(color)) return routes;
  PlaySnapshot::BallState launch{
      color, snapshot_.launchPosition, engine::Quat::Identity(), {}, {}, snapshot_.ballLife, 0};
  const Trace here = Fly(color, layout, launch, snapshot_.stepRemainder, 0, true);
  if (here.scored) routes.push_back({{}, here.scoreFrame, NUDGES, Stream(color, layout)});
  auto alike = [](const Trace& x, const Trace& y) {
    return x.scored == y.scored && x.states.size() == y.states.size() &&
           (x.states.back().position - y.states.back().position).Length() < ALIKE;
  };

  struct Tried {
    Placement placement;
    PlaySimulation::Layout layout;  // without the block, as its base trace was flown
    Trace trace;
  };
  std::vector<Tried> misses;
  struct Found {
    std::vector<Move> moves;
    int frames;
    Placement last;
    const Trace* base;
    PlaySimulation::Layout layout;
  };
  std::vector<Found> found;
  std::deque<Trace> bases;  // kept for the robustness tries; a deque keeps them in place

  // Coarse first: most stages have many routes, and a few well-spread tries find one.
  std::vector<std::pair<std::size_t, PlaySimulation::Layout>> ones;
  for (std::size_t b : movers) {
    PlaySimulation::Layout without = layout;
    without[b].reset();
    Trace base = Fly(color, without, launch, snapshot_.stepRemainder, 0, true);
    // A block like one already tried (the same tilt), whose absence changes the ball's path no
    // differently, would only give the same placements again.
    bool same = false;
    for (std::size_t k = 0; k < ones.size() && !same; ++k)
      same = snapshot_.blocks[ones[k].first].body.rotation == snapshot_.blocks[b].body.rotation &&
             alike(bases[k], base);
    if (same) continue;
    // The block stands in the way of a ball that would score without it: park it out of the way.
    if (base.scored && !here.scored) {
      for (engine::Vec3 spot : ParkingSpots(b)) {
        PlaySimulation::Layout parked = layout;
        parked[b] = spot;
        if (!Fits(b, spot, layout)) continue;
        const Trace t = Fly(color, parked, launch, snapshot_.stepRemainder, 0, false);
        if (!t.scored) continue;
        found.push_back({{{b, spot, {}}}, t.scoreFrame, {b, spot, -1}, nullptr, parked});
        break;
      }
    }
    bases.push_back(std::move(base));
    ones.emplace_back(b, std::move(without));
  }
  for (int pass = 0; pass < 2 && found.empty(); ++pass) {
    misses.clear();
    for (std::size_t k = 0; k < ones.size(); ++k) {
      const auto& [b, without] = ones[k];
      const Trace& base = bases[k];
      int routesOfBlock = 0;
      for (const Placement& p : Intercepts(base, b, 0, pass == 0 ? SPACING_COARSE : SPACING_FINE,
                                           pass == 0 ? LANDINGS_COARSE : LANDINGS_FINE, without)) {
        if (routesOfBlock == ROUTES_PER_BLOCK) break;
        Trace t = TryAt(color, base, without, p, false);
        if (t.scored) {
          ++routesOfBlock;
          found.push_back({{{b, p.centre, {}}}, t.scoreFrame, p, &base, without});
        } else {
          misses.push_back({p, without, std::move(t)});
        }
      }
    }
  }
  if (found.empty()) {
    // Two blocks: one in the ball's way parked, and another put on the path the ball then takes.
    for (std::size_t b : movers) {
      PlaySimulation::Layout without = layout;
      without[b].reset();
      if (alike(here, Fly(color, without, launch, snapshot_.stepRemainder, 0, true))) continue;
      std::optional<engine::Vec3> spot;
      for (engine::Vec3 s : ParkingSpots(b))
        if (!spot && Fits(b, s, layout)) spot = s;
      if (!spot) continue;
      PlaySimulation::Layout parked = layout;
      parked[b] = *spot;
      for (std::size_t b2 : movers) {
        if (b2 == b) continue;
        PlaySimulation::Layout rest = parked;
        rest[b2].reset();
        bases.push_back(Fly(color, rest, launch, snapshot_.stepRemainder, 0, true));
        const Trace& base = bases.back();
        for (const Placement& p : Intercepts(base, b2, 0, SPACING_COARSE, LANDINGS_COARSE, rest)) {
          Trace t = TryAt(color, base, rest, p, false);
          if (t.scored) found.push_back({{{b, *spot, {}}, {b2, p.centre, {}}}, t.scoreFrame, p, &base, rest});
        }
      }
    }
  }
  {
    // Clear the way: park each block the ball meets, in turn, then put one on the free path. Tried
    // also when routes over the blocks were found: a lower route may hold better.
    PlaySimulation::Layout cleared = layout;
    std::vector<Move> parks;
    for (std::size_t k = 0; k < movers.size(); ++k) {
      const Trace t = Fly(color, cleared, launch, snapshot_.stepRemainder, 0, false);
      if (t.firstBlock < 0 || t.scored) break;
      const auto b = static_cast<std::size_t>(t.firstBlock);
      const bool parked =
          std::any_of(parks.begin(), parks.end(), [&](const Move& m) { return m.block == b; });
      if (parked || std::find(movers.begin(), movers.end(), b) == movers.end()) break;
      // A spot the ball does not come back to.
      std::optional<engine::Vec3> spot;
      for (engine::Vec3 s : ParkingSpots(b)) {
        if (spot || !Fits(b, s, cleared)) continue;
        PlaySimulation::Layout tried = cleared;
        tried[b] = s;
        if (Fly(color, tried, launch, snapshot_.stepRemainder, 0, false).firstBlock != static_cast<int>(b))
          spot = s;
      }
      if (!spot) break;
      cleared[b] = *spot;
      parks.push_back({b, *spot, {}});
    }
    if (!parks.empty()) {
      for (std::size_t b : movers) {
        PlaySimulation::Layout rest = cleared;
        rest[b].reset();
        bases.push_back(Fly(color, rest, launch, snapshot_.stepRemainder, 0, true));
        const Trace& base = bases.back();
        int routesOfBlock = 0;
        for (const Placement& p : Intercepts(base, b, 0, SPACING_COARSE, LANDINGS_COARSE, rest)) {
          if (routesOfBlock == ROUTES_PER_BLOCK) break;
          Trace t = TryAt(color, base, rest, p, false);
          if (!t.scored) continue;
          ++routesOfBlock;
          std::vector<Move> moves;
          for (const Move& m : parks)
            if (m.block != b) moves.push_back(m);
          moves.push_back({b, p.centre, {}});
          found.push_back({moves, t.scoreFrame, p, &base, rest});
        }
      }
    }
  }
  if (found.empty()) {
    // Two blocks: a second one along the paths of the tries that came nearest.
    std::sort(misses.begin(), misses.end(),
              [](const Tried& a, const Tried& b) { return a.trace.closest < b.trace.closest; });
    if (misses.size() > NEAR_MISSES) misses.resize(NEAR_MISSES);
    for (const Tried& m : misses) {
      PlaySimulation::Layout first = m.layout;
      first[m.placement.block] = m.placement.centre;
      for (std::size_t b : movers) {
        if (b == m.placement.block) continue;
        PlaySimulation::Layout without = first;
        without[b].reset();
        bases.push_back(Fly(color, without, launch, snapshot_.stepRemainder, 0, true));
        const Trace& base = bases.back();
        const int after = m.placement.restart + LEAD_FRAMES;
        for (const Placement& p : Intercepts(base, b, after, SPACING_COARSE, LANDINGS_COARSE, without)) {
          Trace t = TryAt(color, base, without, p, false);
          if (t.scored)
            found.push_back({{{m.placement.block, m.placement.centre, {}}, {b, p.centre, {}}},
                             t.scoreFrame,
                             p,
                             &base,
                             without});
        }
      }
    }
  }
  // The quickest first; a few distinct ones are measured: nearby placements, and a stream of
  // balls as the stage launches them (they meet one another on the way and pile up in cups).
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.frames < b.frames; });
  std::vector<const Found*> measured;
  for (const Found& f : found) {
    if (measured.size() == MEASURED) break;
    const bool near = std::any_of(measured.begin(), measured.end(), [&](const Found* m) {
      if (m->moves.size() != f.moves.size()) return false;
      for (std::size_t i = 0; i < f.moves.size(); ++i)
        if (m->moves[i].block != f.moves[i].block ||
            (m->moves[i].position - f.moves[i].position).Length() >= DISTINCT)
          return false;
      return true;
    });
    if (!near) measured.push_back(&f);
  }
  for (const Found& f : found) {
    Route r{f.moves, f.frames, 0, 0};
    if (std::find(measured.begin(), measured.end(), &f) != measured.end()) {
      r.robustness = Robustness(color, *f.base, f.layout, f.last);
      PlaySimulation::Layout with = layout;
      for (const Move& m : f.moves) with[m.block] = m.position;
      r.stream = Stream(color, with);
    }
    routes.push_back(std::move(r));
  }
  std::stable_sort(routes.begin(), routes.end(), [](const Route& a, const Route& b) {
    if (a.stream != b.stream) return a.stream > b.stream;
    return a.robustness != b.robustness ? a.robustness > b.robustness : a.frames < b.frames;
  });
  return routes;
}
