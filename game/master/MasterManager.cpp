#include "game/master/MasterManager.h"

#include <stdexcept>

#include "engine/core/Quote.h"
#include "engine/core/Resources.h"

namespace Master {

MasterStageCollection& MasterManager::Stage() const {
  if (!stage) throw std::logic_error("Failed to read the stage table: MasterManager::Init has not run.");
  return *stage;
}

void MasterManager::Init() {
  std::shared_ptr<MasterStageCollection> table;
  if (!stageFileOverride.empty()) {
    // Read once: the app checks the table before the boot loads it, and the table played must
    // be the one checked (its repeated ids were logged then, too).
    if (stage && stageFile == stageFileOverride) {
      stage->Init();
      return;
    }
    table = MasterStageCollection::LoadFromFile(stageFileOverride);
  } else {
    // Content may register a ready table under the path; otherwise read the JSON file.
    table = engine::Resources::Load<MasterStageCollection>(STAGE_PATH);
    if (!table) {
      MasterStageCollection::RegisterLoader();
      table = engine::Resources::Load<MasterStageCollection>(STAGE_PATH);
    }
    if (!table) {
      std::string file = engine::Resources::AssetPath(std::string(STAGE_PATH) + ".json");
      std::string reason = "no such asset (looked for " + engine::Quote(file, engine::QUOTE_NAME_CHARS) + ")";
      throw MasterDataError("Failed to load stage table '" + std::string(STAGE_PATH) + "': " + reason + ".",
                            reason);
    }
  }
  stage = std::move(table);
  stageFile = stageFileOverride;
  stage->Init();
}

void MasterManager::InitFromFile(const std::string& path) {
  // Read first: a bad file changes neither the table nor the override.
  auto table = MasterStageCollection::LoadFromFile(path);
  stageFileOverride = path;
  stageFile = path;
  stage = std::move(table);
  stage->Init();
}

}  // namespace Master
