// InitializeScene: the boot scene, the first scene the scene manager enters.
#pragma once

#include "game/scene/BaseScene.h"

class InitializeScene : public BaseScene {};
