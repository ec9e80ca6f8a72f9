/*
 * Flattens the stage table's `next` links into one order of ids, then reads that order against the
 * saved clears to give each stage's state or the id to go on at. Both readers take the order as an
 * argument and keep nothing between calls. Results travel the other way, from a decided attempt
 * into the store.
 */
#include "game/stage/StageProgress.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "game/save/ProgressStore.h"
#include "game/stage/StagePlayData.h"

std::vector<int> StageProgress::PlayOrder(const Master::MasterStageCollection& table) {
  std::vector<int> order;
  std::unordered_set<int> placed;
  // Links 1, 2, 3 and back to 2 give 1, 2, 3: without `placed` the walk would never end. An id the
  // table lacks ends it too and is not listed.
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
      // Clears of 1 and 3 in the order 1 to 4 give Cleared, Open, Cleared, Locked.
      entries.push_back({id, openGiven ? State::Locked : State::Open, 0});
      openGiven = true;
    }
  }
  return entries;
}

int StageProgress::ContinueAt(const std::vector<int>& order, const ProgressRecord& record) {
  for (int id : order)
    if (!record.Find(id)) return id;
  // An empty order has no front to read.
  return order.empty() ? FIRST_STAGE_ID : order.front();
}

void StageProgress::RecordResult(const StagePlayData& data) {
  // The attempt as it stood in the frame it was decided: the balls the fast play-out loses after
  // that do not count against it.
  if (!data.decided || !data.decided->cleared || !data.masterStage) return;
  const StageStars::Attempt& attempt = *data.decided;
  ProgressStore::Instance().RecordClear(
      {.id = data.masterStage->id, .stars = StageStars::For(attempt), .lost = attempt.lost});
}
