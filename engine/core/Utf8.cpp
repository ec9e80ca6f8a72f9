/*
 * Decodes one code point per call: the lead byte sets the length, continuation bytes add six bits
 * each, and the result is range-checked.
 */
#include "engine/core/Utf8.h"

namespace engine {

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  constexpr char32_t REPLACEMENT = 0xFFFD;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length;
  char32_t cp;
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    // `minimum` is the smallest value that needs this length.
    length = 2, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return REPLACEMENT;
  }
  if (pos + length > text.size()) {
    ++pos;
    return REPLACEMENT;
  }
  for (int i = 1; i < length; ++i) {
    unsigned char c = byte(pos + i);
    if ((c & 0xC0) != 0x80) {
      ++pos;
      return REPLACEMENT;
    }
    // E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (c & 0x3F);
  }
  // C0 80 would give 0, below its minimum 0x80, so it is refused as overlong.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return REPLACEMENT;
  }
  pos += length;
  return cp;
}

}  // namespace engine
