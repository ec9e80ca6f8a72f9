#include "game/autoplay/StagePlanner.h"

#include <algorithm>
#include <limits>

namespace {

// Frames played ahead at most to judge a choice: a drag, a whole colour cycle of launches and a
// fall through the field.
constexpr int HORIZON = 270;
// A colour served this long that the prediction no longer sees scoring is served another way.
constexpr int STALL_FRAMES = 150;
// With nothing launched or scored, the field is judged again this often.
constexpr int RECHECK_FRAMES = 30;
// Routes of each colour judged by a prediction (the search ranks them first).
constexpr std::size_t ROUTES_JUDGED = 3;
// Balls of the served colour that must have left play before their misses are judged.
constexpr int MISS_SAMPLE = 3;
// A given-up placement bans those this close to it (world units).
constexpr float BAN_RADIUS = 1.0f;
// Routes judged are this far apart at least (world units), so that the few judged differ.
constexpr float DISTINCT = 1.5f;
// A drag around the field goes up or down at the first reachable of these x, counted outwards
// from the side of the field (world units).
constexpr float SIDE_X[] = {19.0f, 18.0f, 17.0f, 16.0f, 15.0f};
constexpr float SIDE_X_LEFT[] = {-13.5f, -12.5f, -11.5f};

std::size_t Index(ColorType c) { return static_cast<std::size_t>(c); }

}  // namespace

void StagePlanner::Begin(int stageId, bool afterFailure) {
  std::vector<Ban> banned;
  if (afterFailure && stageId == stageId_) {
    banned = std::move(banned_);
    banned.insert(banned.end(), served_.begin(), served_.end());
  }
  *this = StagePlanner();
  stageId_ = stageId;
  banned_ = std::move(banned);
}

void StagePlanner::GiveUp() {
  if (!serving_) return;
  for (const RouteSearch::Move& m : servingMoves_) banned_.push_back({*serving_, m});
  serving_.reset();
}

bool StagePlanner::Banned(ColorType color, const std::vector<RouteSearch::Move>& moves) const {
  for (const Ban& b : banned_) {
    if (b.color != color) continue;
    for (const RouteSearch::Move& m : moves)
      if (m.block == b.move.block && (m.position - b.move.position).Length() < BAN_RADIUS) return true;
  }
  return false;
}

const std::vector<RouteSearch::Route>& StagePlanner::Routes(const PlaySnapshot& snapshot, ColorType color,
                                                            const RouteSearch::Reachable& reachable) {
  const PlaySimulation::Layout layout = PlaySimulation::CurrentLayout(snapshot);
  for (const Searched& s : searched_)
    if (s.color == color && s.layout == layout) return s.routes;
  std::vector<std::size_t> movers;
  for (std::size_t i = 0; i < snapshot.blocks.size(); ++i)
    if (snapshot.blocks[i].active) movers.push_back(i);
  RouteSearch search(snapshot, reachable);
  searched_.push_back({color, layout, search.Find(color, layout, movers)});
  return searched_.back().routes;
}

std::vector<engine::Vec3> StagePlanner::DragSteps(engine::Vec3 from, const RouteSearch::Move& move) {
  std::vector<engine::Vec3> steps;
  const int moves = move.via.empty() ? LEG_MOVES : VIA_LEG_MOVES;
  engine::Vec3 a = from;
  auto leg = [&](engine::Vec3 b) {
    for (int k = 1; k <= moves; ++k)
      steps.push_back(a + (b - a) * (static_cast<float>(k) / static_cast<float>(moves)));
    a = b;
  };
  for (engine::Vec3 p : move.via) leg(p);
  leg(move.position);
  return steps;
}

std::optional<std::vector<RouteSearch::Move>> StagePlanner::AroundSide(
    const PlaySnapshot& snapshot, const std::vector<RouteSearch::Move>& moves, int side,
    const RouteSearch::Reachable& reachable) {
  PlaySimulation::Layout layout = PlaySimulation::CurrentLayout(snapshot);
  std::vector<RouteSearch::Move> around;
  for (const RouteSearch::Move& m : moves) {
    const engine::Vec3 from = layout[m.block].value_or(m.position);
    std::optional<RouteSearch::Move> found;
    auto tryX = [&](float x) {
      RouteSearch::Move a = m;
      a.via = {{x, from.y, from.z}, {x, m.position.y, m.position.z}};
      for (engine::Vec3 p : DragSteps(from, a))
        if (reachable && !reachable(p)) return false;
      found = a;
      return true;
    };
    if (side > 0) {
      for (float x : SIDE_X)
        if (tryX(x)) break;
    } else {
      for (float x : SIDE_X_LEFT)
        if (tryX(x)) break;
    }
    if (!found) return std::nullopt;
    around.push_back(*found);
    layout[m.block] = m.position;
  }
  return around;
}

StagePlanner::Outcome StagePlanner::Predict(const PlaySnapshot& snapshot,
                                            const std::vector<RouteSearch::Move>& moves, ColorType color,
                                            const std::vector<ColorType>& until, bool launches) const {
  PlaySimulation::Layout layout = PlaySimulation::CurrentLayout(snapshot);
  PlaySimulation sim(snapshot, layout, snapshot.balls, launches);
  // Each drag: its press frame, then one block position a frame, as the player sends them.
  struct Scheduled {
    std::size_t block;
    int start;
    std::vector<engine::Vec3> steps;
  };
  std::vector<Scheduled> drags;
  int start = 1;
  for (const RouteSearch::Move& m : moves) {
    drags.push_back({m.block, start, DragSteps(layout[m.block].value_or(m.position), m)});
    start += static_cast<int>(drags.back().steps.size()) + 2;
    layout[m.block] = m.position;
  }
  auto enough = [&](ColorType c) { return sim.Scored(c) >= snapshot.Needed(c); };
  Outcome o;
  for (int f = 1; f <= HORIZON; ++f) {
    for (const Scheduled& d : drags) {
      const int k = f - d.start;
      if (k >= 1 && k <= static_cast<int>(d.steps.size()))
        sim.MoveBlock(d.block, d.steps[static_cast<std::size_t>(k - 1)]);
    }
    sim.Frame();
    if (!o.firstScore && sim.Scored(color) > 0) o.firstScore = f;
    if (!o.doneFrame && sim.Scored(color) >= snapshot.Needed(color)) o.doneFrame = f;
    if (std::all_of(until.begin(), until.end(), enough)) break;
    if (!launches && !sim.AnyInPlay()) break;
  }
  for (ColorType c : {ColorType::Red, ColorType::Green, ColorType::Blue}) o.scored[Index(c)] = sim.Scored(c);
  o.knocks = sim.Knocks();
  for (ColorType c : {ColorType::Red, ColorType::Green, ColorType::Blue})
    o.untouched[Index(c)] = sim.ScoredUntouched(c);
  return o;
}

std::optional<std::vector<RouteSearch::Move>> StagePlanner::Choose(const PlaySnapshot& snapshot,
                                                                   const std::vector<ColorType>& colors,
                                                                   const RouteSearch::Reachable& reachable,
                                                                   const std::vector<ColorType>& needed,
                                                                   const Outcome* stay, ColorType& chosen) {
  // What a choice is worth: the balls it scores that the goals still need, all colours counted.
  const std::array<int, 3> keepScored = stay ? stay->scored : std::array<int, 3>{};
  const bool switching = stay != nullptr;
  auto near = [](const std::vector<RouteSearch::Move>& a, const std::vector<RouteSearch::Move>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].block != b[i].block || (a[i].position - b[i].position).Length() >= DISTINCT) return false;
    return true;
  };
  // The best way to serve each colour; then the colour. The goals the balls take longest to
  // reach go first, while the stream is still sparse: the wait between launches shrinks as the
  // goals fill, and a long way is the one most balls in a dense stream get in each other's.
  struct Best {
    ColorType color;
    int hardness;  ///< frames its quickest route takes a ball from the launch to the goal
    int value;
    int first;
    std::vector<RouteSearch::Move> moves;
  };
  std::vector<Best> bests;
  for (ColorType c : colors) {
    const std::vector<RouteSearch::Route>& routes = Routes(snapshot, c, reachable);
    int hardness = std::numeric_limits<int>::max();
    for (const RouteSearch::Route& r : routes) hardness = std::min(hardness, r.frames);
    std::optional<Best> best;
    std::vector<std::vector<RouteSearch::Move>> judged;
    for (const RouteSearch::Route& r : routes) {
      if (judged.size() == ROUTES_JUDGED) break;
      if (Banned(c, r.moves)) continue;
      if (std::any_of(judged.begin(), judged.end(), [&](const auto& j) { return near(j, r.moves); }))
        continue;
      judged.push_back(r.moves);
      // While balls of other colours are on their way in, a block goes round the side of the
      // field and comes in at its height, rather than straight across their paths.
      std::vector<std::pair<std::vector<RouteSearch::Move>, Outcome>> ways;
      if (switching && !r.moves.empty()) {
        for (int side : {1, -1})
          if (std::optional<std::vector<RouteSearch::Move>> around =
                  AroundSide(snapshot, r.moves, side, reachable))
            ways.emplace_back(*around, Predict(snapshot, *around, c, needed, true));
      }
      ways.emplace_back(r.moves, Predict(snapshot, r.moves, c, needed, true));
      for (const auto& entry : ways) {
        // Named, not bound: clang 14 (the browser build's) cannot capture a structured binding.
        const auto& way = entry.first;
        const Outcome& o = entry.second;
        const int v = std::min(o.scored[Index(c)], snapshot.Needed(c));
        // Turning to a new colour must not spoil the balls of the others on their way in; a drag
        // that knocks balls about is not trusted to spare them, whatever the prediction says.
        if (o.scored[Index(c)] == 0) continue;
        if (switching && (o.knocks > 0 || std::any_of(needed.begin(), needed.end(), [&](ColorType k) {
                            return k != c &&
                                   o.scored[Index(k)] < std::min(keepScored[Index(k)], snapshot.Needed(k));
                          })))
          continue;
        // The most that it scores, and the soonest that it is done (or, short of that, that it
        // starts scoring).
        const int soon = o.doneFrame ? o.doneFrame : HORIZON + o.firstScore;
        if (!best || v > best->value || (v == best->value && soon < best->first))
          best = Best{c, hardness, v, soon, way};
      }
    }
    if (best) bests.push_back(*best);
  }
  const Best* pick = nullptr;
  for (const Best& b : bests) {
    if (!pick || b.hardness > pick->hardness ||
        (b.hardness == pick->hardness &&
         (b.value > pick->value || (b.value == pick->value && b.first < pick->first))))
      pick = &b;
  }
  if (!pick) return std::nullopt;
  chosen = pick->color;
  return pick->moves;
}

bool StagePlanner::Missing(const PlaySnapshot& snapshot, long frame) {
  if (!serving_ || frame < watch_.from) return false;
  const ColorType c = *serving_;
  const PlaySnapshot::GoalState* goal = snapshot.GoalOf(c);
  if (!goal) return false;
  const float since = static_cast<float>(frame - watch_.from) * snapshot.frameTime;
  int leftNow = 0;
  // A ball followed that is no longer in play, or is in play again with more life (its object
  // was launched anew), has left play.
  std::erase_if(watch_.balls, [&](std::pair<std::uint64_t, float>& w) {
    for (const PlaySnapshot::BallState& b : snapshot.balls) {
      if (b.object != w.first) continue;
      if (b.life > w.second) break;
      w.second = b.life;
      return false;
    }
    ++leftNow;
    return true;
  });
  for (const PlaySnapshot::BallState& b : snapshot.balls) {
    if (b.color != c || b.life < snapshot.ballLife - since)
      continue;  // launched before the blocks were in place
    const bool followed = std::any_of(watch_.balls.begin(), watch_.balls.end(),
                                      [&](const auto& w) { return w.first == b.object; });
    if (!followed) watch_.balls.emplace_back(b.object, b.life);
  }
  // A ball that scores leaves play in the same step: the count rises as it goes.
  if (leftNow > 0) watch_.scored += std::min(goal->progress - watch_.progress, leftNow);
  watch_.left += leftNow;
  watch_.progress = goal->progress;
  return watch_.left >= MISS_SAMPLE && watch_.scored * 2 < watch_.left;
}

std::vector<RouteSearch::Move> StagePlanner::Serve(const PlaySnapshot& snapshot, ColorType color,
                                                   std::vector<RouteSearch::Move> moves, long frame) {
  serving_ = color;
  servingSince_ = frame;
  lastStallCheck_ = frame;
  servingMoves_ = moves;
  for (const RouteSearch::Move& m : moves) served_.push_back({color, m});
  // The route is in place once its drags are done (a press, the moves, a release each).
  PlaySimulation::Layout layout = PlaySimulation::CurrentLayout(snapshot);
  long frames = 0;
  for (const RouteSearch::Move& m : moves) {
    frames += static_cast<long>(DragSteps(layout[m.block].value_or(m.position), m).size()) + 2;
    layout[m.block] = m.position;
  }
  const PlaySnapshot::GoalState* goal = snapshot.GoalOf(color);
  watch_ = Watch{frame + frames, {}, 0, 0, goal ? goal->progress : 0};
  return moves;
}

std::vector<RouteSearch::Move> StagePlanner::Decide(const PlaySnapshot& snapshot, long frame,
                                                    const RouteSearch::Reachable& reachable) {
  if (Missing(snapshot, frame)) {
    // Most of its balls miss, whatever the predictions said.
    GiveUp();
    watch_ = Watch{};
    lastDecision_ = -RECHECK_FRAMES;
  }
  int progress = 0;
  for (const PlaySnapshot::GoalState& g : snapshot.goals) progress += g.progress;
  const bool changed = snapshot.launched != lastLaunched_ || progress != lastProgress_;
  if (!changed && frame - lastDecision_ < RECHECK_FRAMES) return {};
  if (progress != lastProgress_) noChoiceBefore_ = 0;
  lastLaunched_ = snapshot.launched;
  lastProgress_ = progress;
  lastDecision_ = frame;

  std::vector<ColorType> needed;
  for (const PlaySnapshot::GoalState& g : snapshot.goals)
    if (snapshot.Needed(g.color) > 0) needed.push_back(g.color);
  if (needed.empty()) return {};
  // One colour at a time. The next is served once the goal of this one is full, or once the
  // balls it still needs are on their way in and nothing but their goal lies on their way:
  // nothing the player does can turn them then. (Trusting a prediction of balls that still
  // roll down a block or meet other balls would cost a whole colour cycle when one misses.)
  const Outcome coming = Predict(snapshot, {}, needed.front(), needed, false);
  auto secured = [&](ColorType c) { return coming.untouched[Index(c)] >= snapshot.Needed(c); };
  std::vector<ColorType> open;
  for (ColorType c : needed)
    if (!secured(c)) open.push_back(c);
  if (open.empty()) return {};
  if (serving_ && snapshot.Needed(*serving_) == 0) serving_.reset();
  if (serving_ && !secured(*serving_)) {
    const ColorType c = *serving_;
    if (frame - servingSince_ < STALL_FRAMES || frame - lastStallCheck_ < RECHECK_FRAMES) return {};
    lastStallCheck_ = frame;
    if (Predict(snapshot, {}, c, {c}, true).firstScore > 0) return {};
    // Served for long and no score foreseen: this placement does not work with the field as it is.
    GiveUp();
  }
  if (frame < noChoiceBefore_) return {};
  // With balls on their way that will score, a change must spare them: it is judged against
  // leaving the field as it is.
  std::optional<Outcome> stay;
  if (std::any_of(needed.begin(), needed.end(), [&](ColorType k) { return coming.scored[Index(k)] > 0; }))
    stay = Predict(snapshot, {}, needed.front(), needed, true);
  ColorType chosen = open.front();
  std::optional<std::vector<RouteSearch::Move>> moves =
      Choose(snapshot, open, reachable, needed, stay ? &*stay : nullptr, chosen);
  if (!moves) {
    noChoiceBefore_ = frame + RECHECK_FRAMES;
    return {};
  }
  return Serve(snapshot, chosen, *moves, frame);
}
