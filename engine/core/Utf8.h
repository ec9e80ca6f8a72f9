// UTF-8 decoding for drawing, measuring and quoting text.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

/// Decodes the code point starting at `pos` and moves `pos` past it. Malformed or truncated
/// sequences, overlong forms and surrogates give U+FFFD and consume one byte, so drawing never
/// stops on bad text. Call only with pos < text.size().
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

}  // namespace engine
