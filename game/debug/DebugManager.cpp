/*
 * Set and Get search one map by string view, so a key string is built only when Set meets a new
 * name.
 */
#include "game/debug/DebugManager.h"

void DebugManager::Set(std::string_view modeName, int status) {
  if (auto it = debugOptionDictionary.find(modeName); it != debugOptionDictionary.end())
    it->second = status;
  else
    debugOptionDictionary.emplace(modeName, status);
}

int DebugManager::Get(std::string_view modeName) const {
  auto it = debugOptionDictionary.find(modeName);
  return it == debugOptionDictionary.end() ? 0 : it->second;
}
