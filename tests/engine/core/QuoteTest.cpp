// Outside text in messages: one line whatever it holds, and short whatever its length.
#include "engine/core/Quote.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QuoteTest, EscapesWhatCouldBreakTheLineOrTheTerminal) {
  // The NUL case needs its explicit length of 5, because a plain literal would end at the NUL. C2
  // 85 is valid UTF-8 for a control character and is shown as a code point, while bytes that form
  // no character are shown one by one in hex.
  const std::pair<std::string, std::string> cases[] = {
      {"moves.jsonl", "'moves.jsonl'"},
      {"", "''"},
      {"a\nb", "'a\\nb'"},
      {"tab\there\r", "'tab\\there\\r'"},
      {"\x1b[31mred", "'\\x1b[31mred'"},
      {std::string("nul\0x", 5), "'nul\\x00x'"},
      {"del\x7f", "'del\\x7f'"},
      {"back\\slash", "'back\\\\slash'"},
      {"\xC2\x85next line", "'\\u0085next line'"},
      {"not utf-8 \xFF\xC3", "'not utf-8 \\xff\\xc3'"},
      {"caf\xC3\xA9 \xE2\x86\x92 ok", "'caf\xC3\xA9 \xE2\x86\x92 ok'"},
  };
  for (const auto& [text, quoted] : cases) EXPECT_EQ(engine::Quote(text), quoted);
}

// What a name the user gives must not hold (a debug option's): what Quote escapes as a control.
TEST(QuoteTest, ControlCharactersAreC0DelAndC1) {
  const std::pair<std::string, bool> cases[] = {
      {"DebugNpcRecordMode", false},
      {"", false},
      {"caf\xC3\xA9 a=b \\ \xE2\x86\x92", false},
      {"not utf-8 \xFF\xC3", false},  // escaped by Quote, but no control character
      {"a\nb", true},
      {"\x1b[31m", true},
      {std::string("nul\0", 4), true},
      {"del\x7f", true},
      {"\xC2\x85next line", true},  // U+0085, a C1 control
      {"\xC2\x9B", true},           // U+009B, the C1 form of ESC [
      {"\xC2\xA0", false},          // U+00A0, just past them
  };
  for (const auto& [text, control] : cases)
    EXPECT_EQ(engine::HasControlCharacter(text), control) << engine::Quote(text);
}

TEST(QuoteTest, LongTextKeepsItsStartAndEndAroundAnEllipsis) {
  const std::string sixty(60, 'a');
  EXPECT_EQ(engine::Quote(sixty), "'" + sixty + "'") << "60 characters are kept whole";

  const std::string text = "start" + std::string(1000, ' ') + "bad token";
  // A limit of 20 keeps ten characters from each side: "start" with five blanks, and one blank
  // with "bad token". The ellipsis comes on top of the 20.
  EXPECT_EQ(engine::Quote(text, 20), "'start     \u2026 bad token'");

  // Characters, not bytes, are counted and kept: no multi-byte character is split.
  std::string arrows;
  // An arrow takes three bytes, so a cut after five bytes instead of five characters would land
  // inside the second one.
  for (int i = 0; i < 100; ++i) arrows += "\xE2\x86\x92";
  std::string expected = "'";
  for (int i = 0; i < 5; ++i) expected += "\xE2\x86\x92";
  expected += "\u2026";
  for (int i = 0; i < 5; ++i) expected += "\xE2\x86\x92";
  EXPECT_EQ(engine::Quote(arrows, 10), expected + "'");
}

TEST(QuoteTest, FiftyMegabytesBecomeAShortLine) {
  std::string huge(50 * 1024 * 1024, ' ');
  huge += "\nx";
  const std::string quoted = engine::Quote(huge);
  // This size is in bytes, so the ellipsis alone counts as three.
  EXPECT_LT(quoted.size(), 80u);
  EXPECT_EQ(quoted.find('\n'), std::string::npos);
  // The line break is next to last in the text, so it falls in the part that is kept and has to
  // come out escaped.
  EXPECT_TRUE(quoted.ends_with(" \\nx'")) << quoted;
}

}  // namespace
