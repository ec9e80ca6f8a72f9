// JsonText: the one way outside JSON text is parsed, so every reader fails the same clear way.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/json/JsonTextError.h"

namespace engine {

class JsonText {
 public:
  /// Deeper nesting is refused: no file of ours needs more, and a text of nothing but "["
  /// would otherwise build millions of empty arrays.
  static constexpr int MAX_DEPTH = 64;

  /// Parses strict JSON (no comments, nothing after the value). Every fault, a syntax error,
  /// a number beyond double range ("1e999"), a NUL byte or nesting deeper than MAX_DEPTH, throws
  /// JsonTextError naming the line and column; no exception of the JSON library gets out.
  static nlohmann::json Parse(std::string_view text);
};

}  // namespace engine
