/*
 * Decodes short byte strings through NextCodePoint and compares the code points, covering each
 * sequence length and the ways a sequence can be broken.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Utf8.h"

using namespace engine;

namespace {

std::vector<char32_t> Decode(std::string_view text) {
  std::vector<char32_t> out;
  // There is no step in the loop header: NextCodePoint advances pos itself, and must do so by at
  // least one byte even on broken input, or the loop would not end.
  for (std::size_t pos = 0; pos < text.size();) out.push_back(NextCodePoint(text, pos));
  return out;
}

}  // namespace

TEST(Utf8Test, DecodesValidSequencesAndReplacesBrokenOnesByteByByte) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<char32_t> expected;
  };
  // Each broken byte yields its own U+FFFD, so the three bytes of a surrogate give three. Some
  // literals are split because a hex escape would otherwise take the following A as another digit.
  const Case cases[] = {
      {"ascii", "A1\n", {U'A', U'1', U'\n'}},
      {"two bytes", "\xC3\xA9", {0xE9}},
      {"three bytes", "\xE2\x86\x92", {0x2192}},
      {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
      {"lone continuation",
       "\x80"
       "A",
       {0xFFFD, U'A'}},
      {"truncated at end", "A\xE2\x86", {U'A', 0xFFFD, 0xFFFD}},
      {"bad continuation",
       "\xC3"
       "A",
       {0xFFFD, U'A'}},
      {"overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
      {"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
      {"invalid lead", "\xFF", {0xFFFD}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(c.text), c.expected);
  }
}
