// DebugManager: named integer debug switches that any part of the game may set and read.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/scene/Singleton.h"

class DebugManager : public Singleton<DebugManager> {
 public:
  static constexpr const char* DEBUG_NPC_RECORD_MODE = "DebugNpcRecordMode";

  /// Stores `status` under `modeName` (exact text; the empty name too), replacing any value.
  void Set(std::string_view modeName, int status);
  /// The stored value, or 0 for an option never set.
  int Get(std::string_view modeName) const;

 private:
  friend class Singleton<DebugManager>;
  DebugManager() = default;

  // Transparent lookups: reading an option by a literal builds no string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> debugOptionDictionary;
};
