/*
 * Builds stage tables from JSON text or from a file, and hooks the file reader into the engine's
 * resource loading. File and parse errors leave LoadFromFile as one MasterDataError that names the
 * path.
 */
#include "game/master/MasterStageCollection.h"

#include <filesystem>

#include "engine/core/Quote.h"
#include "engine/core/ReadFile.h"
#include "engine/core/Resources.h"

namespace Master {

std::shared_ptr<MasterStageCollection> MasterStageCollection::LoadFromJson(std::string_view jsonString) {
  return LoadFromJson(std::make_shared<MasterStageCollection>(), jsonString);
}

std::shared_ptr<MasterStageCollection> MasterStageCollection::LoadFromFile(const std::string& path) {
  auto fail = [&path](const std::string& reason) {
    // Returns the exception instead of throwing it, so that the throw stands visibly in the catch
    // blocks.
    return MasterDataError(
        "Failed to load stage table " + engine::Quote(path, engine::QUOTE_NAME_CHARS) + ": " + reason + ".",
        reason);
  };
  std::string text;
  try {
    text = engine::ReadFile(path, MAX_FILE_BYTES);
  } catch (const engine::FileReadError& e) {
    throw fail(e.what());
  }
  try {
    return LoadFromJson(text);
  } catch (const MasterDataError& e) {
    throw fail(e.Reason());
  }
}

void MasterStageCollection::RegisterLoader() {
  engine::Resources::RegisterLoader<MasterStageCollection>(
      [](const std::string& path) -> std::shared_ptr<MasterStageCollection> {
        std::string file = engine::Resources::AssetPath(path + ".json");
        std::error_code ec;
        // With the error code argument a failed lookup gives false instead of throwing, so a
        // directory or a missing file both end as null.
        if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
        return LoadFromFile(file);
      });
}

}  // namespace Master
