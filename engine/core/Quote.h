// Quote: outside text (a path, a value, an excerpt of a file) made safe for a one-line message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Characters kept of an excerpt of outside input (a token, a value) in a message.
constexpr std::size_t QUOTE_EXCERPT_CHARS = 60;
/// Characters kept of a name the user gave (a file path) in a message.
constexpr std::size_t QUOTE_NAME_CHARS = 200;

/// `text` between single quotes for a one-line message: control characters, backslashes and
/// bytes that are not UTF-8 are escaped (\n, \t, \r, \\, \x1b, \u0085), and text of more than
/// `maxChars` characters keeps its start and its end around an ellipsis ('abc…xyz').
std::string Quote(std::string_view text, std::size_t maxChars = QUOTE_EXCERPT_CHARS);

/// Whether `text` holds a control character, as Quote would escape it: U+0000 to U+001F, DEL or
/// U+0080 to U+009F. Bytes that are not UTF-8 are not control characters.
bool HasControlCharacter(std::string_view text);

}  // namespace engine
