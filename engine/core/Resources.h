// Resources: templates and data assets by path ("UI/Views/FadeView", "Sounds/Decide").
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class GameObject;
class Transform;

/// A blueprint of an object tree, registered by content; instances are named after it with
/// "(Clone)" appended.
class Template {
 public:
  using Builder = std::function<void(GameObject& root)>;
  /// Appended to the template's name to name each instance.
  static constexpr std::string_view CLONE_SUFFIX = "(Clone)";
  /// Takes every CLONE_SUFFIX out of `name` (the game names its objects without it).
  static void RemoveCloneSuffix(std::string& name);

  /// `TTransform` of the root: Transform, or RectTransform for UI templates.
  template <class TTransform>
  static std::shared_ptr<Template> Make(std::string name, Builder build);

  const std::string& Name() const { return name_; }
  /// Builds a new tree; the creation hooks of all its components run before this returns.
  GameObject& Instantiate(Transform* parent = nullptr) const;

 private:
  using RootFactory = GameObject& (*)(std::string name, Transform* parent);
  Template(std::string name, Builder build, RootFactory root)
      : name_(std::move(name)), build_(std::move(build)), root_(root) {}

  std::string name_;
  Builder build_;
  RootFactory root_;
};

inline GameObject& Instantiate(const Template& t, Transform* parent = nullptr) {
  return t.Instantiate(parent);
}

class Resources {
 public:
  /// The asset of type T at `path`, or null when there is none of that type.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
  }
  /// Registers a ready asset (templates, clip lists) under `path`.
  template <class T>
  static void Register(std::string path, std::shared_ptr<T> asset) {
    RegisterErased(typeid(T), std::move(path), std::move(asset));
  }
  /// Makes assets of type T from files under the asset root on first load; the loader gets the
  /// path as asked for and returns null when there is no such asset.
  template <class T>
  static void RegisterLoader(std::function<std::shared_ptr<T>(const std::string& path)> loader) {
    RegisterLoaderErased(typeid(T), [loader = std::move(loader)](const std::string& p) {
      return std::static_pointer_cast<void>(loader(p));
    });
  }

  /// Directory of the data files; defaults to share/tridrop above the executable (AssetRegistry).
  static void SetAssetRoot(std::string dir);
  static const std::string& AssetRoot();
  /// AssetRoot() + "/" + relative.
  static std::string AssetPath(std::string_view relative);
  /// Drops loaded (not registered) assets that nothing else holds any more.
  static void UnloadUnusedAssets();

 private:
  static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
  static void RegisterErased(std::type_index type, std::string path, std::shared_ptr<void> asset);
  static void RegisterLoaderErased(std::type_index type,
                                   std::function<std::shared_ptr<void>(const std::string&)> loader);
};

}  // namespace engine

#include "engine/core/GameObject.h"

template <class TTransform>
std::shared_ptr<engine::Template> engine::Template::Make(std::string name, Builder build) {
  RootFactory root = [](std::string n, Transform* parent) -> GameObject& {
    return GameObject::Create<TTransform>(std::move(n), parent);
  };
  return std::shared_ptr<Template>(new Template(std::move(name), std::move(build), root));
}
