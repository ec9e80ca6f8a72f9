#include "game/master/MasterStageCollection.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Resources.h"

namespace Master {

std::shared_ptr<MasterStageCollection> MasterStageCollection::LoadFromJson(std::string_view jsonString) {
  return LoadFromJson(std::make_shared<MasterStageCollection>(), jsonString);
}

std::shared_ptr<MasterStageCollection> MasterStageCollection::LoadFromFile(const std::string& path) {
  auto fail = [&path](const std::string& reason) {
    return MasterDataError("Failed to load stage table '" + path + "': " + reason + ".", reason);
  };
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw fail("it is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw fail(std::string("cannot open the file (") + std::strerror(errno) + ")");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw fail("cannot read the file");
  try {
    return LoadFromJson(text.str());
  } catch (const MasterDataError& e) {
    throw fail(e.Reason());
  }
}

void MasterStageCollection::RegisterLoader() {
  engine::Resources::RegisterLoader<MasterStageCollection>(
      [](const std::string& path) -> std::shared_ptr<MasterStageCollection> {
        std::string file = engine::Resources::AssetPath(path + ".json");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
        return LoadFromFile(file);
      });
}

}  // namespace Master
