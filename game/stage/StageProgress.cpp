#include "game/stage/StageProgress.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "game/save/ProgressStore.h"
#include "game/stage/OperatableManager.h"
#include "game/stage/StagePlayData.h"

std::vector<int> StageProgress::PlayOrder(const Master::MasterStageCollection& table) {
  std::vector<int> order;
  std::unordered_set<int> placed;
  for (int id = FIRST_STAGE_ID; id != -1 && !placed.contains(id);) {
    auto it = table.masterDictionary.find(id);
    if (it == table.masterDictionary.end()) break;
    order.push_back(id);
    placed.insert(id);
    id = it->second->next;
  }
  for (const auto& record : table.GetAll())
    if (placed.insert(record->id).second) order.push_back(record->id);
  return order;
}

std::vector<StageProgress::Entry> StageProgress::Entries(const std::vector<int>& order,
                                                         const ProgressRecord& record) {
  std::vector<Entry> entries;
  entries.reserve(order.size());
  bool openGiven = false;
  for (int id : order) {
    if (const ClearedStage* cleared = record.Find(id)) {
      entries.push_back({id, State::Cleared, cleared->stars});
    } else {
      entries.push_back({id, openGiven ? State::Locked : State::Open, 0});
      openGiven = true;
    }
  }
  return entries;
}

int StageProgress::ContinueAt(const std::vector<int>& order, const ProgressRecord& record) {
  for (int id : order)
    if (!record.Find(id)) return id;
  return order.empty() ? FIRST_STAGE_ID : order.front();
}

StageStars::Attempt StageProgress::AttemptAtResult(const StagePlayData& data, int blocksOut) {
  const Master::MasterStage& m = *data.masterStage;
  const int needed = std::max(m.red, 0) + std::max(m.green, 0) + std::max(m.blue, 0);
  const int scored = data.redProgress.Value() + data.greenProgress.Value() + data.blueProgress.Value();
  // Every ball launched has left play by the time the result shows: what did not score was lost.
  return {.cleared = data.IsClear(),
          .needed = needed,
          .lost = std::max(data.launchBallNum.Value() - scored, 0),
          .extraBlock = blocksOut > m.initOperatableNum};
}

void StageProgress::RecordResult(const StagePlayData& data) {
  int blocksOut = 0;
  if (OperatableManager* blocks = OperatableManager::Instance().Get())
    for (const auto& block : blocks->operatableList)
      if (block && block->ActiveSelf()) ++blocksOut;
  const StageStars::Attempt attempt = AttemptAtResult(data, blocksOut);
  if (!attempt.cleared) return;
  ProgressStore::Instance().RecordClear(
      {.id = data.masterStage->id, .stars = StageStars::For(attempt), .lost = attempt.lost});
}
