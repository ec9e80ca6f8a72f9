#include "engine/core/Quote.h"

#include "engine/core/Utf8.h"

namespace engine {

namespace {

constexpr char HEX[] = "0123456789abcdef";

bool IsC0OrDel(char32_t cp) { return cp < 0x20 || cp == 0x7F; }
// C1 controls: some terminals act on them as on ESC sequences.
bool IsC1(char32_t cp) { return cp >= 0x80 && cp <= 0x9F; }

/// Appends the character at `pos`, escaped where needed, and moves `pos` past it.
void AppendChar(std::string_view text, std::size_t& pos, std::string& out) {
  const std::size_t start = pos;
  const char32_t cp = NextCodePoint(text, pos);
  const bool malformed = cp == 0xFFFD && pos - start == 1;
  if (malformed || IsC0OrDel(cp)) {
    const auto byte = static_cast<unsigned char>(text[start]);
    switch (byte) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\x";
        out += HEX[byte >> 4];
        out += HEX[byte & 0xF];
    }
  } else if (IsC1(cp)) {
    out += "\\u00";
    out += HEX[cp >> 4];
    out += HEX[cp & 0xF];
  } else if (cp == '\\') {
    out += "\\\\";
  } else {
    out.append(text.substr(start, pos - start));
  }
}

void Skip(std::string_view text, std::size_t& pos) { NextCodePoint(text, pos); }

}  // namespace

std::string Quote(std::string_view text, std::size_t maxChars) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) Skip(text, pos);

  std::string out = "'";
  std::size_t pos = 0;
  if (count <= maxChars) {
    while (pos < text.size()) AppendChar(text, pos, out);
  } else {
    // Both ends: a bad token usually sits at the end of what was read, a file's name at the
    // end of its path.
    const std::size_t tail = maxChars / 2;
    const std::size_t head = maxChars - tail;
    std::size_t i = 0;
    for (; i < head; ++i) AppendChar(text, pos, out);
    out += "\u2026";
    for (; i < count - tail; ++i) Skip(text, pos);
    while (pos < text.size()) AppendChar(text, pos, out);
  }
  out += '\'';
  return out;
}

bool HasControlCharacter(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = NextCodePoint(text, pos);
    if (IsC0OrDel(cp) || IsC1(cp)) return true;
  }
  return false;
}

}  // namespace engine
