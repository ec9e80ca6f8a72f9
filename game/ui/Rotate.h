// Rotate: a component without behaviour; templates carry it as a marker.
#pragma once

#include "engine/core/Component.h"

class Rotate : public engine::Component {
 public:
  void OnStart() override {}
  void OnFrame() override {}
};
