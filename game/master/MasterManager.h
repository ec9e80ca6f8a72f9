// MasterManager: holds the master tables for the whole run; the boot scene loads them once.
#pragma once

#include <memory>
#include <string>

#include "game/master/MasterStageCollection.h"
#include "game/scene/Singleton.h"

namespace Master {

class MasterManager : public Singleton<MasterManager> {
 public:
  /// Resource path of the stored stage table (the file "<asset root>/MasterData/MasterStage.json").
  static constexpr const char* STAGE_PATH = "MasterData/MasterStage";

  /// The stage table, set only by Init. Throws std::logic_error before the first Init.
  MasterStageCollection& Stage() const;
  bool HasStage() const { return stage != nullptr; }

  /// Loads the stage table (the stored one, or the override file) and builds its map. Throws
  /// MasterDataError when it is missing or cannot be read; the table loaded before stays. The
  /// override file is read once: an Init with the table from it in hand keeps that table.
  void Init();
  /// Loads the JSON file `path` as the stage table now and makes later Inits use it too (the
  /// --stages option). A bad file throws MasterDataError and changes nothing.
  void InitFromFile(const std::string& path);

  /// From now on Init reads this JSON file instead of the stored table; "" restores the stored.
  void SetStageFileOverride(std::string path) { stageFileOverride = std::move(path); }
  const std::string& StageFileOverride() const { return stageFileOverride; }

 private:
  friend class Singleton<MasterManager>;
  MasterManager() = default;

  std::shared_ptr<MasterStageCollection> stage;
  std::string stageFileOverride;
  std::string stageFile;  // the override file `stage` was read from; "" for the stored table
};

}  // namespace Master
