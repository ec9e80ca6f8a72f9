// Up to 32 named physics layers; layer 0 is "Default". Masks have bit i set for layer i.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class PhysicsLayers {
 public:
  static constexpr int MAX_LAYERS = 32;
  static constexpr uint32_t ALL = 0xFFFFFFFFu;
  static constexpr std::string_view DEFAULT_NAME = "Default";

  PhysicsLayers();

  /// Index of a new layer named `name`, or the existing index if it is already registered.
  /// Throws std::invalid_argument for an empty name, std::length_error when all 32 are taken.
  int Register(std::string_view name);
  /// Layer index of `name`, -1 if no layer has that name.
  int NameToLayer(std::string_view name) const;
  /// Name of `layer`; empty for an unused or out-of-range index.
  const std::string& LayerToName(int layer) const;
  /// Number of registered layers, 1..32 (indices 0..Count()-1).
  int Count() const { return count_; }

  /// Mask with the bits of the named layers; throws std::invalid_argument for an unknown name.
  uint32_t GetMask(std::initializer_list<std::string_view> names) const;
  /// Mask bit of `layer` (0..31).
  static constexpr uint32_t Bit(int layer) { return 1u << layer; }

 private:
  std::array<std::string, MAX_LAYERS> names_;
  int count_ = 0;
};

}  // namespace engine
