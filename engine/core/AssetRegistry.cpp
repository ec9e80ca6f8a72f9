/*
 * Resolves assets by type and path, and decides which folder they are read from. Load tries the
 * registered map, then the loaded one, then the type's loader, and remembers what the loader
 * makes. The two maps are separate so that UnloadUnused can drop loaded assets without touching
 * registered ones.
 */
#include "engine/core/AssetRegistry.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/core/AssetFolder.h"
#include "engine/core/Quote.h"

namespace engine {

AssetRegistry::AssetRegistry() {
#if defined(__EMSCRIPTEN__)
  defaultRoot_ = "/assets";  // where the page's packed file system holds them
#else
  defaultRoot_ = AssetFolderAbove(ExecutableFolder()).string();
#endif
  const char* env = std::getenv("TRIDROP_ASSETS");
  // Needs defaultRoot_ to be filled in already, since an unset or empty variable selects it.
  SetAssetRoot(env ? env : "");
  // SetAssetRoot has just recorded the program as the origin, so this must follow it.
  if (env && *env) rootOrigin_ = "from TRIDROP_ASSETS";
}

void AssetRegistry::SetAssetRoot(std::string dir) {
  if (dir.empty()) {
    assetRoot_ = defaultRoot_;
    rootOrigin_ = "share/tridrop above the executable; TRIDROP_ASSETS names another";
  } else {
    assetRoot_ = std::move(dir);
    rootOrigin_ = "set by the program";
  }
}

void AssetRegistry::RequireAssetRoot() const {
  std::error_code ec;
  if (std::filesystem::is_directory(assetRoot_, ec)) return;
  throw std::runtime_error("no asset folder at " + Quote(assetRoot_, QUOTE_NAME_CHARS) + " (" + rootOrigin_ +
                           ")");
}

std::shared_ptr<void> AssetRegistry::Load(std::type_index type, std::string_view path) {
  Key key{type, std::string(path)};
  if (auto it = registered_.find(key); it != registered_.end()) return it->second;
  if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) return nullptr;
  std::shared_ptr<void> asset = loader->second(key.path);
  // A null result is not kept, so the next Load of that path asks the loader again.
  if (asset) loaded_[key] = asset;
  return asset;
}

void AssetRegistry::Register(std::type_index type, std::string path, std::shared_ptr<void> asset) {
  registered_[{type, std::move(path)}] = std::move(asset);
}

void AssetRegistry::RegisterLoader(std::type_index type, Loader loader) {
  loaders_[type] = std::move(loader);
}

void AssetRegistry::UnloadUnused() {
  // A count of 1 means this map is the only owner.
  std::erase_if(loaded_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

}  // namespace engine
