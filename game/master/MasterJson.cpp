/*
 * Turns JSON values into typed fields and reports bad input as MasterDataError. Each reader
 * receives its value's path for the message, and ReadVec3 extends that path through ReadField for
 * its parts. Kinds are checked before conversion, because the JSON library converts between number
 * kinds silently. The Fail functions never return, so code after a check may rely on it.
 */
#include "game/master/MasterJson.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/json/JsonText.h"
#include "game/master/MasterDataError.h"

namespace Master::Json {

using nlohmann::json;

json Parse(std::string_view text) {
  try {
    return engine::JsonText::Parse(text);
  } catch (const engine::JsonTextError& e) {
    std::string reason = e.what();
    throw MasterDataError("Failed to read JSON text: " + reason + ".", reason);
  }
}

std::string Child(std::string_view path, std::string_view token) {
  std::string out(path);
  out += '/';
  // One pass over the token keeps inserted tildes from being escaped again: "a/b~c" becomes
  // "a~1b~0c".
  for (char c : token) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

void Fail(std::string_view path, std::string_view what) {
  std::string reason =
      (path.empty() ? std::string("top level") : std::string(path)) + ": " + std::string(what);
  throw MasterDataError("Failed to read JSON text: " + reason + ".", reason);
}

void FailType(std::string_view path, const json& value, std::string_view expected) {
  Fail(path, "type must be " + std::string(expected) + ", but is " + value.type_name());
}

void RequireObject(const json& value, std::string_view path) {
  if (!value.is_object()) FailType(path, value, "object");
}

int ReadInt(const json& value, std::string_view path) {
  // Unsigned comes first because is_number_integer is true for it as well; read as signed,
  // 18446744073709551615 would become -1 and pass the range test.
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)) return value.get<int>();
  } else if (value.is_number_integer()) {
    auto i = value.get<std::int64_t>();
    if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
  } else if (value.is_number_float()) {
    double d = value.get<double>();
    // A whole number written as 3.0 is still the integer 3; 2.5 would silently become 2.
    if (std::trunc(d) != d) Fail(path, "type must be an integer, but is " + value.dump());
    // Both bounds are exact as doubles, so the cast cannot overflow; 3e9 drops through to the
    // range failure.
    if (d >= INT_MIN && d <= INT_MAX) return static_cast<int>(d);
  } else {
    FailType(path, value, "number");
  }
  Fail(path, "number " + value.dump() + " is out of range of a 32-bit int");
}

float ReadFloat(const json& value, std::string_view path) {
  if (!value.is_number()) FailType(path, value, "number");
  // Compared as a double before narrowing, which catches 1e39; integers need no test, since 64-bit
  // ones stay below about 1.9e19.
  if (value.is_number_float() && std::fabs(value.get<double>()) > FLT_MAX) {
    Fail(path, "number " + value.dump() + " is out of range of a float");
  }
  return value.get<float>();
}

engine::Vec3 ReadVec3(const json& value, std::string_view path) {
  RequireObject(value, path);
  return {ReadField<float>(value, "x", path), ReadField<float>(value, "y", path),
          ReadField<float>(value, "z", path)};
}

std::string ReadString(const json& value, std::string_view path) {
  if (!value.is_string()) FailType(path, value, "string");
  return value.get<std::string>();
}

}  // namespace Master::Json
