// Serialization: wrappers that let a bare list ("target") or a map ("keys" + "values") pass
// through the JSON reader and writer.
#pragma once

#include <algorithm>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

template <class... T>
class Serialization;

/// A list as {"target": [...]}.
template <class T>
class Serialization<T> {
 public:
  Serialization() = default;
  explicit Serialization(std::vector<T> target) : target(std::move(target)) {}

  std::vector<T>& ToList() { return target; }

  std::vector<T> target;

  friend void to_json(nlohmann::json& j, const Serialization& s) { j = {{"target", s.target}}; }
  friend void from_json(const nlohmann::json& j, Serialization& s) {
    s.target = j.contains("target") ? j.at("target").get<std::vector<T>>() : std::vector<T>{};
  }
};

/// A map as {"keys": [...], "values": [...]}: position i of both lists is one entry.
template <class TKey, class TValue>
class Serialization<TKey, TValue> {
 public:
  Serialization() = default;
  explicit Serialization(std::unordered_map<TKey, TValue> target) : target(std::move(target)) {}

  std::unordered_map<TKey, TValue>& ToDictionary() { return target; }

  /// Runs just before writing: keys and values become new lists of the map's entries, in the
  /// map's own order.
  void OnBeforeSerialize() {
    keys = {};
    values = {};
    keys.reserve(target.size());
    values.reserve(target.size());
    for (const auto& [key, value] : target) {
      keys.push_back(key);
      values.push_back(value);
    }
  }

  /// Runs just after reading: target becomes a new map of the first n = min(|keys|, |values|)
  /// pairs. A repeated key throws std::invalid_argument; the entries before it stay.
  void OnAfterDeserialize() {
    std::size_t n = std::min(keys.size(), values.size());
    target = {};
    target.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      if (!target.try_emplace(keys[i], values[i]).second) {
        throw std::invalid_argument("Failed to rebuild the map: the key at position " + std::to_string(i) +
                                    " is already present.");
      }
    }
  }

  std::vector<TKey> keys;
  std::vector<TValue> values;
  /// Not stored; rebuilt from keys and values after reading.
  std::unordered_map<TKey, TValue> target;

  /// Writes a copy that went through OnBeforeSerialize, so keys and values match target.
  friend void to_json(nlohmann::json& j, const Serialization& s) {
    Serialization written(s);
    written.OnBeforeSerialize();
    j = {{"keys", written.keys}, {"values", written.values}};
  }
  friend void from_json(const nlohmann::json& j, Serialization& s) {
    s.keys = j.contains("keys") ? j.at("keys").get<std::vector<TKey>>() : std::vector<TKey>{};
    s.values = j.contains("values") ? j.at("values").get<std::vector<TValue>>() : std::vector<TValue>{};
    s.OnAfterDeserialize();
  }
};
