/*
 * Finds assets by type and path in two maps, registered and loaded, and falls back to the type's
 * loader. Only the loaded map is ever trimmed.
 */
#include "engine/core/AssetRegistry.h"

#include <cstdlib>

#ifndef TRIDROP_ASSETS_DIR
#define TRIDROP_ASSETS_DIR "assets"
#endif

namespace engine {

AssetRegistry::AssetRegistry() {
  const char* env = std::getenv("TRIDROP_ASSETS");
  // getenv returns null for an unset variable, which a std::string cannot be built from.
  SetAssetRoot(env ? env : "");
}

void AssetRegistry::SetAssetRoot(std::string dir) {
  assetRoot_ = dir.empty() ? TRIDROP_ASSETS_DIR : std::move(dir);
}

std::shared_ptr<void> AssetRegistry::Load(std::type_index type, std::string_view path) {
  Key key{type, std::string(path)};
  if (auto it = registered_.find(key); it != registered_.end()) return it->second;
  if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) return nullptr;
  std::shared_ptr<void> asset = loader->second(key.path);
  // A null result is not stored, so the next Load asks the loader again.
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
  // A count of 1 means this map is the only holder.
  std::erase_if(loaded_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

}  // namespace engine
