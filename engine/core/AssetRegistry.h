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

  /// The asset root comes from TRIDROP_ASSETS when set, else it is share/tridrop above the
  /// executable (AssetFolderAbove).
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
  /// Throws, naming the folder and where its name came from, when the asset root is no folder.
  void RequireAssetRoot() const;

 private:
  struct Key {
    std::type_index type;
    std::string path;
    bool operator<(const Key& o) const { return type != o.type ? type < o.type : path < o.path; }
  };

  std::string defaultRoot_;
  std::string assetRoot_;
  std::string rootOrigin_;  ///< how the root was chosen, for the error that it is missing
  std::map<Key, std::shared_ptr<void>> registered_;
  std::map<Key, std::shared_ptr<void>> loaded_;
  std::unordered_map<std::type_index, Loader> loaders_;
};

}  // namespace engine
