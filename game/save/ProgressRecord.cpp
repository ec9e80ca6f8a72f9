/*
 * Converts a ProgressRecord to and from JSON and keeps its cleared stages sorted by id, one entry
 * per id. Find and Merge binary-search that list, so new entries must go in through Merge. Reading
 * does this too, so a file may list stages in any order or repeat one.
 */
#include "game/save/ProgressRecord.h"

#include <algorithm>
#include <climits>
#include <string>

#include "game/master/MasterDataError.h"
#include "game/master/MasterJson.h"
#include "game/save/SaveError.h"

namespace {

[[noreturn]] void NotARecord(const std::string& reason) {
  throw Utils::SaveError("not a progress record: " + reason);
}

int ReadRequiredInt(const nlohmann::json& object, const char* key, const std::string& path, int min,
                    int max) {
  const std::string at = Master::Json::Child(path, key);
  auto it = object.find(key);
  if (it == object.end()) NotARecord(at + ": missing");
  const int value = Master::Json::ReadInt(*it, at);
  if (value < min || value > max) {
    // With max at INT_MAX only the lower bound is worth naming: lost -2 gives "-2 is below 0",
    // while stars 5 gives "5 is outside 1..3".
    NotARecord(at + ": " + std::to_string(value) +
               (max == INT_MAX ? " is below " + std::to_string(min)
                               : " is outside " + std::to_string(min) + ".." + std::to_string(max)));
  }
  return value;
}

ClearedStage Clamped(ClearedStage s) {
  s.stars = std::clamp(s.stars, 1, ProgressRecord::MAX_STARS);
  s.lost = std::max(s.lost, 0);
  return s;
}

}  // namespace

const ClearedStage* ProgressRecord::Find(int id) const {
  auto it = std::lower_bound(cleared.begin(), cleared.end(), id,
                             [](const ClearedStage& s, int key) { return s.id < key; });
  return it != cleared.end() && it->id == id ? &*it : nullptr;
}

bool ProgressRecord::Merge(ClearedStage result) {
  result = Clamped(result);
  // Finds the first entry whose id is not below the new one: either the stage's own entry or the
  // spot where inserting keeps the order.
  auto it = std::lower_bound(cleared.begin(), cleared.end(), result.id,
                             [](const ClearedStage& s, int key) { return s.id < key; });
  if (it == cleared.end() || it->id != result.id) {
    cleared.insert(it, result);
    return true;
  }
  // Kept to detect a change, since ProgressStore saves only on true. Stars 2, lost 5 merged with
  // stars 3, lost 7 becomes 3 and 5; merging that result again returns false.
  const ClearedStage before = *it;
  it->stars = std::max(it->stars, result.stars);
  it->lost = std::min(it->lost, result.lost);
  return !(*it == before);
}

void to_json(nlohmann::json& j, const ProgressRecord& record) {
  nlohmann::json cleared = nlohmann::json::array();
  for (const ClearedStage& s : record.cleared)
    cleared.push_back({{"id", s.id}, {"stars", s.stars}, {"lost", s.lost}});
  // The version goes out as held, so a default record writes 0, which from_json refuses; set
  // FORMAT before saving.
  j = {{"version", record.version}, {"cleared", std::move(cleared)}, {"sound", record.sound}};
}

void from_json(const nlohmann::json& j, ProgressRecord& record) {
  try {
    Master::Json::RequireObject(j, "");
    ProgressRecord read;
    read.version = ReadRequiredInt(j, "version", "", INT_MIN, INT_MAX);
    if (read.version != ProgressRecord::FORMAT) {
      NotARecord("/version: " + std::to_string(read.version) + ", where this game reads " +
                 std::to_string(ProgressRecord::FORMAT));
    }
    auto list = j.find("cleared");
    if (list == j.end()) NotARecord("/cleared: missing");
    if (!list->is_array()) Master::Json::FailType("/cleared", *list, "array");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string at = "/cleared/" + std::to_string(i);
      const nlohmann::json& entry = (*list)[i];
      Master::Json::RequireObject(entry, at);
      read.Merge({.id = ReadRequiredInt(entry, "id", at, INT_MIN, INT_MAX),
                  .stars = ReadRequiredInt(entry, "stars", at, 1, ProgressRecord::MAX_STARS),
                  .lost = ReadRequiredInt(entry, "lost", at, 0, INT_MAX)});
    }
    if (auto sound = j.find("sound"); sound != j.end()) {
      if (!sound->is_boolean()) Master::Json::FailType("/sound", *sound, "boolean");
      read.sound = sound->get<bool>();
    }
    // Assigned last, so a failure above leaves the caller's record untouched.
    record = std::move(read);
  } catch (const Master::MasterDataError& e) {
    // The reason already names the JSON path; only the error type changes, to SaveError.
    NotARecord(e.Reason());
  }
}
