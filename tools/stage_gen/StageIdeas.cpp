#include "tools/stage_gen/StageIdeas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "game/stage/PlayField.h"

namespace stagegen {

namespace {

using Master::MasterStage;

// Where the generator puts things, a little inside what the table allows: a launch by the wall or
// a cup against it leaves the player no room to route a ball.
constexpr int LAUNCH_LIMIT = 11;
constexpr int GOAL_LIMIT_X = 13;
constexpr int GOAL_LOW_Y = -15, GOAL_HIGH_Y = 18;
// A goal at least this far to the side of the launch: nearer, the falling stream grazes its rim.
constexpr float OFF_LAUNCH = 4.0f;
// Two cups closer than this in x and in y would touch (a cup is 4.6 wide and 2.6 tall).
constexpr float APART_X = 5.5f, APART_Y = 4.5f;
// Tries at drawing a record that fits before the idea is taken to be impossible.
constexpr int DRAW_TRIES = 10000;
// How ids become seeds in the shipped table.
constexpr int SEED_STEP = 7919;

struct Goal {
  int target = 0;
  float x = 0, y = 0;
};

/// The record of a launch x, a ball total, blocks and up to three goals (red, green, blue).
MasterStage Record(int launch, int totalBall, int blocks, Goal red, Goal green = {}, Goal blue = {}) {
  return MasterStage(0, -1, static_cast<float>(launch), 0, totalBall, blocks, red.target, green.target,
                     blue.target, {red.x, red.y, 0}, {green.x, green.y, 0}, {blue.x, blue.y, 0});
}

/// A goal `dx` to the side of the launch at height `y`.
Goal At(int target, int launch, int dx, int y) {
  return {target, static_cast<float>(launch + dx), static_cast<float>(y)};
}

/// A ball total for `colours` colours that gives each its largest target and `spare` more.
int Limit(int colours, int largest, int spare) { return colours * (largest + spare); }

// The ideas, one function each. The first block is a ramp down to the right, the second to the
// left: with one block out every goal has to lie right of the launch.

MasterStage OneColour(Draw& d) {
  const int launch = d.Int(-5, 5);
  return Record(launch, -1, 1, At(d.Int(3, 5), launch, d.Int(5, 9), d.Int(-12, -6)));
}

MasterStage FarGoal(Draw& d) {
  // One ramp cannot carry a ball across the field: two or three blocks out.
  const int side = d.Side();
  const int launch = -side * d.Int(8, LAUNCH_LIMIT);
  const int x = side * d.Int(7, GOAL_LIMIT_X);
  return Record(launch, -1, d.Int(2, 3), At(d.Int(3, 5), launch, x - launch, d.Int(-14, -4)));
}

MasterStage FarTwo(Draw& d) {
  const int launch = d.Int(-2, 2);
  const int side = d.Side();
  return Record(launch, -1, d.Int(2, 3), At(d.Int(3, 4), launch, side * d.Int(10, 15), d.Int(-14, -2)),
                At(d.Int(3, 4), launch, -side * d.Int(10, 15), d.Int(-14, -2)));
}

MasterStage HighGoal(Draw& d) {
  const int blocks = d.Int(1, 2);
  const int side = blocks == 1 ? 1 : d.Side();
  const int launch = d.Int(-6, 6);
  return Record(launch, -1, blocks, At(d.Int(3, 5), launch, side * d.Int(4, 10), d.Int(8, GOAL_HIGH_Y)));
}

MasterStage TwoColours(Draw& d) {
  const int launch = d.Int(-4, 4);
  const int side = d.Side();
  return Record(launch, -1, 2, At(d.Int(3, 4), launch, side * d.Int(5, 11), d.Int(-14, -4)),
                At(d.Int(3, 4), launch, -side * d.Int(5, 11), d.Int(-14, -4)));
}

MasterStage Crossing(Draw& d) {
  // Both cups on one side: the far colour's balls have to pass over the near colour's cup.
  const int side = d.Side();
  const int launch = -side * d.Int(0, 8);
  const Goal nearGoal = At(d.Int(3, 4), launch, side * d.Int(4, 7), d.Int(-8, 2));
  const Goal farGoal = At(d.Int(3, 4), launch, side * d.Int(10, 20), d.Int(GOAL_LOW_Y, -8));
  return d.Int(0, 1) ? Record(launch, -1, 2, nearGoal, farGoal) : Record(launch, -1, 2, farGoal, nearGoal);
}

MasterStage CrossingThree(Draw& d) {
  // A crossing pair on one side and a third goal on the other.
  MasterStage s = Crossing(d);
  const int side = (s.redPos.x > s.generateX) ? -1 : 1;
  const int launch = static_cast<int>(s.generateX);
  const Goal blue = At(d.Int(3, 4), launch, side * d.Int(5, 12), d.Int(-14, 12));
  s.blue = blue.target;
  s.bluePos = {blue.x, blue.y, 0};
  s.initOperatableNum = 3;
  return s;
}

MasterStage TightLimit(Draw& d) {
  const int colours = d.Int(1, 2);
  const int launch = d.Int(-4, 4);
  const int side = colours == 1 ? 1 : d.Side();
  const Goal red = At(d.Int(3, 4), launch, side * d.Int(5, 10), d.Int(-12, -4));
  const Goal green = colours == 2 ? At(d.Int(3, 4), launch, -side * d.Int(5, 10), d.Int(-12, -4)) : Goal{};
  const int largest = std::max(red.target, green.target);
  // The player learns a second colour's way with a few balls of it: two colours get more to spare.
  const int spare = colours == 1 ? d.Int(1, 2) : d.Int(3, 5);
  return Record(launch, Limit(colours, largest, spare), colours, red, green);
}

MasterStage SharedBlock(Draw& d) {
  // Both goals right of the launch, one near and one far, each at a height of its own.
  const int launch = d.Int(-10, -2);
  const Goal nearGoal = At(d.Int(3, 4), launch, d.Int(4, 8), d.Int(-14, 14));
  const Goal farGoal = At(d.Int(3, 4), launch, d.Int(9, 20), d.Int(-14, 14));
  return d.Int(0, 1) ? Record(launch, -1, 1, nearGoal, farGoal) : Record(launch, -1, 1, farGoal, nearGoal);
}

MasterStage HighLow(Draw& d) {
  const int launch = d.Int(-6, 6);
  const Goal high = At(d.Int(3, 4), launch, d.Side() * d.Int(4, 10), d.Int(8, GOAL_HIGH_Y));
  const Goal low = At(d.Int(3, 4), launch, d.Side() * d.Int(5, 11), d.Int(-14, -6));
  return d.Int(0, 1) ? Record(launch, -1, 2, high, low) : Record(launch, -1, 2, low, high);
}

MasterStage HighLowThree(Draw& d) {
  // Two goals high, one low, or the other way round, three blocks.
  const int launch = d.Int(-5, 5);
  const bool twoHigh = d.Int(0, 1);
  auto goal = [&](bool high) {
    return Goal{d.Int(3, 4), static_cast<float>(d.Int(-GOAL_LIMIT_X, GOAL_LIMIT_X)),
                static_cast<float>(high ? d.Int(8, GOAL_HIGH_Y) : d.Int(-14, -6))};
  };
  const Goal red = goal(true), green = goal(false), blue = goal(twoHigh);
  return Record(launch, -1, 3, red, green, blue);
}

/// Three goals, each with a target from `lo` to `hi`; with one block all right of the launch.
MasterStage ThreeGoals(Draw& d, int lo, int hi, int totalBall, int blocks) {
  const int launch = blocks == 1 ? d.Int(-11, -6) : d.Int(-5, 5);
  auto goal = [&] {
    const int x = blocks == 1 ? d.Int(launch + 4, GOAL_LIMIT_X) : d.Int(-GOAL_LIMIT_X, GOAL_LIMIT_X);
    return Goal{d.Int(lo, hi), static_cast<float>(x), static_cast<float>(d.Int(GOAL_LOW_Y, 16))};
  };
  const Goal red = goal(), green = goal(), blue = goal();
  return Record(launch, totalBall, blocks, red, green, blue);
}

MasterStage ThreeColours(Draw& d) { return ThreeGoals(d, 3, 4, -1, 3); }

MasterStage FewBlocks(Draw& d) {
  const int blocks = d.Int(1, 2);
  return ThreeGoals(d, 2, 4, -1, blocks);
}

MasterStage LimitedThree(Draw& d) {
  const int blocks = d.Int(2, 3);
  MasterStage s = ThreeGoals(d, 3, 5, 0, blocks);
  s.totalBall = Limit(3, std::max({s.red, s.green, s.blue}), d.Int(6, 12));
  return s;
}

MasterStage Finale(Draw& d) {
  MasterStage s = ThreeGoals(d, 5, 6, 0, 3);
  s.totalBall = Limit(3, std::max({s.red, s.green, s.blue}), d.Int(10, 14));
  return s;
}

MasterStage ManyBalls(Draw& d) {
  MasterStage s = TwoColours(d);
  s.red = d.Int(6, 9);
  s.green = d.Int(0, 1) ? d.Int(6, 9) : 0;
  return s;
}

struct Shown {
  int target;
  engine::Vec3 pos;
};

std::vector<Shown> ShownGoals(const MasterStage& s) {
  std::vector<Shown> out;
  for (const Shown& g : {Shown{s.red, s.redPos}, Shown{s.green, s.greenPos}, Shown{s.blue, s.bluePos}})
    if (g.target > 0) out.push_back(g);
  return out;
}

}  // namespace

int Draw::Int(int lo, int hi) {
  if (hi < lo) throw std::invalid_argument("Draw::Int: an empty range");
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
  return lo + static_cast<int>(z % span);
}

int SeedFor(int id) { return SEED_STEP * id; }

const std::vector<StageIdea>& Ideas() {
  static const std::vector<StageIdea> ideas = {
      {"one-colour", "red alone, its goal low beside the launch, one block, no ball limit", OneColour},
      {"far-goal", "red alone, its goal across the field from a launch near the wall, two or three blocks",
       FarGoal},
      {"far-two", "red and green, their goals far out on either side of a launch in the middle", FarTwo},
      {"high-goal", "red alone, its goal high in the field", HighGoal},
      {"two-colours", "red and green, their goals low on either side of the launch", TwoColours},
      {"crossing", "two goals on one side: the far colour's balls pass over the near colour's cup", Crossing},
      {"crossing-three", "a crossing pair on one side and a third goal on the other, three blocks",
       CrossingThree},
      {"tight-limit", "one colour with one or two balls to spare, or two with three to five each",
       TightLimit},
      {"shared-block", "two colours and one block, both goals right of the launch, one near, one far",
       SharedBlock},
      {"high-low", "two colours, one goal high in the field and the other low", HighLow},
      {"high-low-three", "three colours, two goals high and one low or the other way round", HighLowThree},
      {"three-colours", "three colours, three blocks, no ball limit", ThreeColours},
      {"few-blocks", "three colours served by one or two blocks", FewBlocks},
      {"limited-three", "three colours with a ball limit, six to twelve balls each to spare", LimitedThree},
      {"finale", "three colours with five or six balls each to score and a ball limit", Finale},
      {"many-balls", "one or two colours with six to nine balls each to score", ManyBalls},
  };
  return ideas;
}

const StageIdea* FindIdea(std::string_view name) {
  for (const StageIdea& i : Ideas())
    if (i.name == name) return &i;
  return nullptr;
}

bool Fits(const MasterStage& s) {
  if (std::abs(s.generateX) > static_cast<float>(LAUNCH_LIMIT)) return false;
  if (s.red < 1 || s.initOperatableNum < 1 || s.initOperatableNum > PlayField::OPERATABLE_COUNT) return false;
  const std::vector<Shown> goals = ShownGoals(s);
  for (std::size_t i = 0; i < goals.size(); ++i) {
    const engine::Vec3 p = goals[i].pos;
    if (std::abs(p.x) > static_cast<float>(GOAL_LIMIT_X) || p.y < static_cast<float>(GOAL_LOW_Y) ||
        p.y > static_cast<float>(GOAL_HIGH_Y) || p.z != PlayField::PLANE_Z)
      return false;
    if (std::abs(p.x - s.generateX) < OFF_LAUNCH) return false;
    for (std::size_t j = 0; j < i; ++j) {
      const engine::Vec3 q = goals[j].pos;
      if (std::abs(p.x - q.x) < APART_X && std::abs(p.y - q.y) < APART_Y) return false;
    }
  }
  if (s.totalBall == 0) return false;
  if (s.totalBall > 0) {
    // Launches take the shown colours in turn: the last colours get one fewer when it does not divide.
    const int n = static_cast<int>(goals.size());
    for (int k = 0; k < n; ++k)
      if (s.totalBall / n + (k < s.totalBall % n ? 1 : 0) < goals[static_cast<std::size_t>(k)].target)
        return false;
  }
  return true;
}

Master::MasterStage Propose(const StageIdea& idea, std::uint64_t seed, int index, int id) {
  // Each candidate draws from its own stream: the seed, the idea and the index mixed.
  std::uint64_t mixed = seed * 0x100000001b3ULL;
  for (char c : idea.name) mixed = (mixed ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  Draw d(mixed ^ (static_cast<std::uint64_t>(index) << 32));
  for (int t = 0; t < DRAW_TRIES; ++t) {
    MasterStage s = idea.propose(d);
    if (!Fits(s)) continue;
    // A hidden goal's position is never read, and the table leaves it out.
    if (s.green <= 0) s.greenPos = {};
    if (s.blue <= 0) s.bluePos = {};
    s.id = id;
    s.next = -1;
    s.initSeed = SeedFor(id);
    return s;
  }
  throw std::logic_error("the idea " + idea.name + " drew nothing that fits the field");
}

}  // namespace stagegen
