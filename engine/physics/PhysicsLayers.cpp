/*
 * Gives out layer indices in registration order and turns names into mask bits. Names are only
 * ever appended, so an index or mask stays valid as more layers are registered.
 */
#include "engine/physics/PhysicsLayers.h"

#include <stdexcept>

namespace engine {

// Registering on the empty table is what gives the default layer index 0.
PhysicsLayers::PhysicsLayers() { Register(DEFAULT_NAME); }

int PhysicsLayers::Register(std::string_view name) {
  if (name.empty()) {
    throw std::invalid_argument("Failed to register physics layer '': the name is empty.");
  }
  // Looked up before the capacity check, so a known name still resolves when the table is full.
  if (int existing = NameToLayer(name); existing >= 0) {
    return existing;
  }
  if (count_ == MAX_LAYERS) {
    throw std::length_error("Failed to register physics layer '" + std::string(name) +
                            "': all 32 layers are taken.");
  }
  names_[count_] = std::string(name);
  return count_++;
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
  for (int i = 0; i < count_; ++i) {
    if (names_[i] == name) {
      return i;
    }
  }
  return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
  // Static, so the returned reference outlives the call.
  static const std::string none;
  return layer >= 0 && layer < count_ ? names_[layer] : none;
}

uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> layerNames) const {
  uint32_t mask = 0;
  for (std::string_view name : layerNames) {
    int layer = NameToLayer(name);
    if (layer < 0) {
      throw std::invalid_argument("Failed to build a layer mask: no layer is named '" + std::string(name) +
                                  "'.");
    }
    // Repeated names are harmless and an empty list gives 0; layers 0 and 3 give 1 | 8 = 9.
    mask |= Bit(layer);
  }
  return mask;
}

}  // namespace engine
