// Stage: marks the root of a stage's scene content; it has no behaviour of its own.
#pragma once

#include "engine/core/Component.h"

class Stage : public engine::Component {};
