// AssetRegistry: the running engine's assets by type and path, and the loaders that make them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine {

/// Owned by the engine, used through Resources. Registered assets (templates, clip lists) stay
/// for the engine's life; loaded ones are made once by their type's loader and dropped by
/// UnloadUnused when nothing else holds them.
class AssetRegistry {
 public:
  using Loader = std::function<std::shared_ptr<void>(const std::string& path)>;

  /// The asset root comes from TRIDROP_ASSETS when set, else the build's assets folder.
  AssetRegistry();

  /// The registered asset, else the loaded one, else what the type's loader makes (kept);
  /// null when there is none.
  std::shared_ptr<void> Load(std::type_index type, std::string_view path);
  void Register(std::type_index type, std::string path, std::shared_ptr<void> asset);
  void RegisterLoader(std::type_index type, Loader loader);
  void UnloadUnused();

  /// An empty `dir` goes back to the default root.
  void SetAssetRoot(std::string dir);
  const std::string& AssetRoot() const { return assetRoot_; }

 private:
  struct Key {
    std::type_index type;
    std::string path;
    bool operator<(const Key& o) const { return type != o.type ? type < o.type : path < o.path; }
  };

  std::string assetRoot_;
  std::map<Key, std::shared_ptr<void>> registered_;
  std::map<Key, std::shared_ptr<void>> loaded_;
  std::unordered_map<std::type_index, Loader> loaders_;
};

}  // namespace engine
