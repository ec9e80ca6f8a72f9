// Operatable: the component on each obstacle; knocks whenever something starts touching it.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collision.h"

class Operatable : public engine::Component {
 public:
  void OnContactBegin(const engine::Collision& collision) override;

 private:
  void PlaySound();
};
