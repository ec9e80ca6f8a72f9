// The state machinery: switches, their log line, readiness and refusals, with probe states.
#include "game/stage/BaseGameStateMachine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/stage/GameStateMachine.h"
#include "tests/support/EngineFixture.h"

namespace {

using Journal = std::vector<std::string>;

// Writes its calls into a journal shared with the machine, so one list shows the order of events
// across states and machine. Readiness is set on entry or not at all, which lets a test tell a
// current state from one that gets updates.
class ProbeState : public BaseGameState {
 public:
  ProbeState(BaseGameStateMachine& parent, std::string name, Journal& journal, bool readyOnEnter)
      : BaseGameState(parent), name_(std::move(name)), journal_(journal), readyOnEnter_(readyOnEnter) {}

  void OnEnter() override {
    journal_.push_back(name_ + ".OnEnter");
    if (readyOnEnter_) SetReady(true);
  }
  void OnUpdate(float deltaTime) override {
    // std::to_string prints six decimals, so 0.25 becomes "0.250000". The tests use steps that are
    // exact in binary to keep these texts predictable.
    journal_.push_back(name_ + ".OnUpdate " + std::to_string(deltaTime));
  }
  void OnExit() override { journal_.push_back(name_ + ".OnExit"); }
  // Refuses a single key. With the default None, StageStart and StageEnd are both allowed.
  bool CanChange(GameStateType next) override { return refuse != next; }

  /// A key this state will not let the machine leave for.
  GameStateType refuse = GameStateType::None;

 private:
  std::string name_;
  Journal& journal_;
  bool readyOnEnter_;
};

/// A machine with two probe states: the start one gets ready on entry, the end one never does.
class ProbeMachine : public BaseGameStateMachine {
 public:
  explicit ProbeMachine(Journal& journal) : journal_(journal) {}

  // Both states are registered before Change runs, since a switch to a key missing from the
  // dictionary does nothing. Passing None therefore leaves the machine without a current state.
  void Init(std::shared_ptr<::StagePlayData> data, GameStateType type) override {
    SetStagePlayData(std::move(data));
    stateDictionary.emplace(GameStateType::StageStart,
                            std::make_unique<ProbeState>(*this, "Start", journal_, true));
    stateDictionary.emplace(GameStateType::StageEnd,
                            std::make_unique<ProbeState>(*this, "End", journal_, false));
    Change(type);
  }
  // Only records the request with the key's number, so a test can see when a state's own Change
  // calls it; the switch itself is done elsewhere.
  void SetFlow(GameStateType next) override {
    journal_.push_back("SetFlow " + std::to_string(static_cast<int>(next)));
  }

  // The cast relies on Init having stored nothing but ProbeState objects. Before Init, at() throws
  // because the dictionary is empty.
  ProbeState& State(GameStateType type) { return static_cast<ProbeState&>(*stateDictionary.at(type)); }

 private:
  Journal& journal_;
};

class GameStateMachineTest : public EngineFixture {
 protected:
  // Picks the switch lines out of the info log, so other info messages do not disturb the counts.
  std::vector<std::string> ChangeLines() const {
    std::vector<std::string> lines;
    for (const std::string& t : log.Texts(engine::LogLevel::Info))
      if (t.find(" Change ") != std::string::npos) lines.push_back(t);
    return lines;
  }

  // Declared before the machine, which keeps a reference to it: members are destroyed in reverse
  // order, so the journal outlives the machine and its states.
  Journal journal;
  ProbeMachine machine{journal};
  std::shared_ptr<StagePlayData> data = std::make_shared<StagePlayData>();
};

TEST_F(GameStateMachineTest, TheFirstSwitchLogsAnEmptyLeavingTextAndCompletesInsideTheCall) {
  machine.Init(data, GameStateType::StageStart);
  EXPECT_EQ(journal, (Journal{"Start.OnEnter"}));
  EXPECT_EQ(machine.CurrentState(), &machine.State(GameStateType::StageStart));
  EXPECT_EQ(machine.StagePlayData(), data);
  // With no state to leave, the text before the arrow is empty, hence the two spaces. The name
  // shown is the class, not the probe's own "Start".
  EXPECT_EQ(ChangeLines(), (std::vector<std::string>{"<color=cyan> Change  -> ProbeState</color>"}));
}

TEST_F(GameStateMachineTest, SwitchesRunTheOldExitThenTheNewEntryAlsoBackToTheSameState) {
  machine.Init(data, GameStateType::StageStart);
  journal.clear();
  // A state's Change first calls SetFlow, then makes the switch: this one call yields "SetFlow 2",
  // "Start.OnExit" and "End.OnEnter". Calls made on the machine itself leave no SetFlow entry.
  machine.State(GameStateType::StageStart).Change(GameStateType::StageEnd);
  // StageEnd is already current, yet the switch is carried out in full, with exit and entry of the
  // same state.
  machine.Change(GameStateType::StageEnd);
  machine.Change(GameStateType::StageStart);
  EXPECT_EQ(journal, (Journal{"SetFlow 2", "Start.OnExit", "End.OnEnter", "End.OnExit", "End.OnEnter",
                              "End.OnExit", "Start.OnEnter"}));
  EXPECT_EQ(machine.CurrentState(), &machine.State(GameStateType::StageStart));
  // One line comes from Init and three from the switches above, the one back to the same state
  // included.
  EXPECT_EQ(ChangeLines().size(), 4u);
}

TEST_F(GameStateMachineTest, UnregisteredKeysAndRefusedSwitchesLeaveTheStateAndLogNothing) {
  machine.Init(data, GameStateType::StageStart);
  journal.clear();
  log.Clear();
  machine.Change(GameStateType::None);
  // A value outside the registered keys is treated like None: no exit, no entry and no error.
  machine.Change(static_cast<GameStateType>(7));
  machine.State(GameStateType::StageStart).refuse = GameStateType::StageEnd;
  // CanChange asks the current state alone, so the refusal shows here before Change is tried and
  // ignored.
  EXPECT_FALSE(machine.CanChange(GameStateType::StageEnd));
  EXPECT_TRUE(machine.CanChange(GameStateType::StageStart));
  machine.Change(GameStateType::StageEnd);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(machine.CurrentState(), &machine.State(GameStateType::StageStart));
}

TEST_F(GameStateMachineTest, OnlyACurrentReadyStateIsUpdatedAndReadinessOutlivesItsVisit) {
  machine.OnUpdate(0.5f);  // no state yet
  EXPECT_TRUE(journal.empty());
  // StageEnd is not even registered yet, so a true answer does not promise that Change will
  // switch.
  EXPECT_TRUE(machine.CanChange(GameStateType::StageEnd)) << "nothing current refuses";
  machine.Init(data, GameStateType::StageEnd);
  machine.OnUpdate(0.5f);
  EXPECT_EQ(journal, (Journal{"End.OnEnter"})) << "current but not ready: not updated";
  machine.Change(GameStateType::StageStart);
  machine.OnUpdate(0.25f);
  machine.Change(GameStateType::StageEnd);
  machine.Change(GameStateType::StageStart);
  EXPECT_TRUE(machine.State(GameStateType::StageStart).Ready());
  machine.OnUpdate(0.125f);
  EXPECT_EQ(journal,
            (Journal{"End.OnEnter", "End.OnExit", "Start.OnEnter", "Start.OnUpdate 0.250000", "Start.OnExit",
                     "End.OnEnter", "End.OnExit", "Start.OnEnter", "Start.OnUpdate 0.125000"}));
}

TEST_F(GameStateMachineTest, InitWithNoneEntersNothing) {
  machine.Init(data, GameStateType::None);
  machine.OnUpdate(1);
  EXPECT_EQ(machine.CurrentState(), nullptr);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(ChangeLines().empty());
}

/// A holder over a probe machine, as a game could make one.
class ProbeHolder : public GameStateMachine {
 public:
  // Takes ownership of the machine, replacing one held before.
  void Hold(std::unique_ptr<BaseGameStateMachine> m) { stateMachine = std::move(m); }
};

TEST_F(GameStateMachineTest, TheHolderForwardsOnlyWhenItHoldsAMachine) {
  ProbeHolder holder;
  // Without a machine the three calls do nothing, and this Init is not remembered: it has to be
  // repeated after Hold.
  holder.Init(data, GameStateType::StageStart);
  holder.Change(GameStateType::StageEnd);
  holder.OnUpdate(1);
  EXPECT_TRUE(journal.empty());
  holder.Hold(std::make_unique<ProbeMachine>(journal));
  holder.Init(data, GameStateType::StageStart);
  holder.OnUpdate(0.5f);
  holder.Change(GameStateType::StageEnd);
  // No SetFlow entry appears, so the holder's Change goes straight to the machine's Change.
  EXPECT_EQ(journal, (Journal{"Start.OnEnter", "Start.OnUpdate 0.500000", "Start.OnExit", "End.OnEnter"}));
}

}  // namespace
