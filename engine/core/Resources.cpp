/*
 * Builds object trees from templates and passes asset requests to the current engine's asset
 * store. Assets travel as shared_ptr<void> beside their type_index; the typed functions in the
 * header cast them back, so both must name the same type.
 */
#include "engine/core/Resources.h"

#include "engine/core/Engine.h"

namespace engine {

GameObject& Template::Instantiate(Transform* parent) const {
  // The whole tree is built before any of its creation hooks run.
  Engine::CreationBatch batch(Engine::Current());
  // A template named "FadeView" gives a root named "FadeView(Clone)"; the builder, if there is
  // one, then fills it while the batch is still open.
  GameObject& root = root_(name_ + std::string(CLONE_SUFFIX), parent);
  if (build_) build_(root);
  return root;
}

void Template::RemoveCloneSuffix(std::string& name) {
  // Searches again from the place of the cut, so "A(Clone)(Clone)" becomes "A(Clone)" and then
  // "A".
  for (std::size_t at = name.find(CLONE_SUFFIX); at != std::string::npos; at = name.find(CLONE_SUFFIX, at))
    name.erase(at, CLONE_SUFFIX.size());
}

void Resources::SetAssetRoot(std::string dir) { Engine::Current().Assets().SetAssetRoot(std::move(dir)); }

const std::string& Resources::AssetRoot() { return Engine::Current().Assets().AssetRoot(); }

std::string Resources::AssetPath(std::string_view relative) {
  return AssetRoot() + "/" + std::string(relative);
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
  return Engine::Current().Assets().Load(type, path);
}

void Resources::RegisterErased(std::type_index type, std::string path, std::shared_ptr<void> asset) {
  Engine::Current().Assets().Register(type, std::move(path), std::move(asset));
}

void Resources::RegisterLoaderErased(std::type_index type,
                                     std::function<std::shared_ptr<void>(const std::string&)> loader) {
  Engine::Current().Assets().RegisterLoader(type, std::move(loader));
}

void Resources::UnloadUnusedAssets() { Engine::Current().Assets().UnloadUnused(); }

}  // namespace engine
