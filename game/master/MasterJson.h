// Strict readers for the JSON text form of master tables: absent keys read as zero, a wrong
// value fails with a MasterDataError naming its JSON path ("/masterArray/1/red").
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/math/Vec.h"

namespace Master::Json {

/// Parses `text`; a syntax error throws MasterDataError whose reason names line and column.
nlohmann::json Parse(std::string_view text);

/// `path` + "/" + `token`, the token escaped as a JSON pointer token ("~0", "~1").
std::string Child(std::string_view path, std::string_view token);

/// Throws MasterDataError with the reason "<path>: <what>" (the root's path "" reads "top level").
[[noreturn]] void Fail(std::string_view path, std::string_view what);
/// Fails with "type must be <expected>, but is <type of value>".
[[noreturn]] void FailType(std::string_view path, const nlohmann::json& value, std::string_view expected);

/// Fails unless `value` is an object.
void RequireObject(const nlohmann::json& value, std::string_view path);

/// A 32-bit int; a fraction, a value out of range or a non-number fails.
int ReadInt(const nlohmann::json& value, std::string_view path);
/// A float from any JSON number; a non-number or a value beyond float range fails.
float ReadFloat(const nlohmann::json& value, std::string_view path);
/// An object with the number keys "x", "y", "z"; absent keys read as 0.
engine::Vec3 ReadVec3(const nlohmann::json& value, std::string_view path);
std::string ReadString(const nlohmann::json& value, std::string_view path);

template <class T>
T Read(const nlohmann::json& value, std::string_view path) {
  if constexpr (std::is_same_v<T, int>) {
    return ReadInt(value, path);
  } else if constexpr (std::is_same_v<T, float>) {
    return ReadFloat(value, path);
  } else if constexpr (std::is_same_v<T, engine::Vec3>) {
    return ReadVec3(value, path);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return ReadString(value, path);
  } else {
    try {
      return value.get<T>();
    } catch (const nlohmann::json::exception& e) {
      // Drop the reader's "[json.exception.type_error.302] " tag.
      std::string_view what = e.what();
      if (auto tag = what.find("] "); what.starts_with("[json.") && tag != what.npos)
        what.remove_prefix(tag + 2);
      Fail(path, what);
    }
  }
}

/// The field `key` of the record `object` at `path`, or T{} (zero) when the key is absent.
template <class T>
T ReadField(const nlohmann::json& object, const char* key, std::string_view path) {
  auto it = object.find(key);
  return it == object.end() ? T{} : Read<T>(*it, Child(path, key));
}

}  // namespace Master::Json
