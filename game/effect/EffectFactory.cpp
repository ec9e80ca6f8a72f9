/*
 * Serves a name from the manager's free instances first and instantiates a template only when none
 * is free. A new instance is handed to the manager, which lets later calls reuse it. Templates are
 * remembered by name for as long as a token held by the engine's resources lives.
 */
#include "game/effect/EffectFactory.h"

#include <stdexcept>

#include "game/effect/EffectManager.h"

namespace {

// Registered in the running engine's resources; it dies with that engine.
struct EffectCacheToken {};
constexpr const char* TOKEN_PATH = "EffectFactory/CacheToken";
constexpr std::string_view EFFECTS_PATH = "Effects/";

}  // namespace

EffectFactory& EffectFactory::Instance() {
  static EffectFactory factory;
  return factory;
}

engine::GameObject* EffectFactory::Create(std::string_view effectName) {
  EffectManager* manager = EffectManager::Instance().Get();
  if (!manager) {
    throw std::runtime_error("Failed to create effect '" + std::string(effectName) +
                             "': no effect manager is loaded.");
  }
  if (Effect* cached = manager->GetCache(effectName)) return &cached->GetGameObject();

  std::shared_ptr<const engine::Template> effectTemplate = LoadTemplate(effectName);
  if (!effectTemplate) return nullptr;
  engine::GameObject& instance = effectTemplate->Instantiate();
  // The manager records the instance under its object name, so a clone suffix left on would keep
  // GetCache from matching it later.
  std::string name = instance.Name();
  engine::Template::RemoveCloneSuffix(name);
  instance.SetName(std::move(name));
  manager->Add(&instance);
  return &instance;
}

std::shared_ptr<const engine::Template> EffectFactory::LoadTemplate(std::string_view effectName) {
  // This must precede the lookup: an expired token means the cached templates came from resources
  // that are gone.
  if (engineToken.expired()) {
    effectCache.clear();
    auto token = std::make_shared<EffectCacheToken>();
    engine::Resources::Register<EffectCacheToken>(TOKEN_PATH, token);
    engineToken = token;
  }
  if (auto it = effectCache.find(effectName); it != effectCache.end()) return it->second;
  std::string path(EFFECTS_PATH);
  path += effectName;
  std::shared_ptr<const engine::Template> found = engine::Resources::Load<engine::Template>(path);
  // A null result is stored too, so a missing template is not loaded again while the token lives.
  effectCache.emplace(std::string(effectName), found);
  return found;
}
