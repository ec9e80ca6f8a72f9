/*
 * Yields the most derived class's name, since BaseScene is polymorphic.
 */
#include "game/scene/BaseScene.h"

#include <typeinfo>

#include "engine/core/TypeName.h"

std::string BaseScene::SceneName() const { return engine::TypeName(typeid(*this)); }
