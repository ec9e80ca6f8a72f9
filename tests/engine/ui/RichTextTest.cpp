/*
 * Pins down the rich text parser: which markup becomes coloured or bold runs, which stays visible
 * text, and how runs turn into drawable ones. Tables of input and expected result cover parsing
 * and colour names, while the last test follows runs through to their final colour, boldness and
 * plain text. The parser is called through static functions, so the cases share no state and their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using engine::Rgba;
using engine::RichText;
using engine::RichTextRun;
using Runs = std::vector<RichTextRun>;

namespace {

// The false flag marks a run with no colour of its own, and the Rgba beside it is just a default.
// Such a run takes the base colour in ToTextRuns.
RichTextRun Plain(std::string text, bool bold = false) { return {std::move(text), false, Rgba{}, bold}; }
RichTextRun Colored(std::string text, Rgba c, bool bold = false) { return {std::move(text), true, c, bold}; }

constexpr Rgba RED{1, 0, 0, 1};
constexpr Rgba BLUE{0, 0, 1, 1};
constexpr Rgba YELLOW{1, 1, 0, 1};

}  // namespace

// Opening and closing tags are matched by kind, so bold and colour may cross: in
// "<b>a<color=red>b</b>c</color>" the b is both and the c only red. A tag without its partner
// stays text. An opener with an unknown colour still claims the next closer, which is why red
// reaches the c after "<color=bogus>b</color>".
TEST(RichTextTest, ParsesTagsAndKeepsWhatIsNotATagAsText) {
  struct Case {
    const char* text;
    Runs expected;
  } cases[] = {
      {"", {}},
      {"plain", {Plain("plain")}},
      {"<color=yellow>a</color>b", {Colored("a", YELLOW), Plain("b")}},
      {"x<color=#FF8000>c</color>", {Plain("x"), Colored("c", {1, 128 / 255.0f, 0, 1})}},
      {"<color=#ff800040>c</color>", {Colored("c", {1, 128 / 255.0f, 0, 64 / 255.0f})}},
      {"<color=red>a<color=blue>b</color>c</color>d",
       {Colored("a", RED), Colored("b", BLUE), Colored("c", RED), Plain("d")}},
      {"<color=\"red\">q</color><color='Yellow'>Y</color>", {Colored("q", RED), Colored("Y", YELLOW)}},
      {"<b>x</b>y", {Plain("x", true), Plain("y")}},
      {"<b>a<color=red>b</b>c</color>", {Plain("a", true), Colored("b", RED, true), Colored("c", RED)}},
      {"<color=red></color>", {}},
      // Not tags: shown as written.
      {"<size=20>x</size>", {Plain("<size=20>x</size>")}},
      {"<color=purplish>x</color>", {Plain("<color=purplish>x</color>")}},
      {"<color=#12345>x</color>", {Plain("<color=#12345>x</color>")}},
      {"<color=red>unclosed", {Plain("<color=red>unclosed")}},
      {"<color=red>a<color=blue>b</color>", {Plain("<color=red>a"), Colored("b", BLUE)}},
      {"a</color>b</b>", {Plain("a</color>b</b>")}},
      {"1 < 2 <color=red>3</color>", {Plain("1 < 2 "), Colored("3", RED)}},
      {"<<b>x</b>", {Plain("<"), Plain("x", true)}},
      {"<color=red", {Plain("<color=red")}},
      {"<color=red>a<color=bogus>b</color>c</color>", {Colored("a<color=bogus>b</color>c", RED)}},
  };
  for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.text), c.expected) << c.text;
}

// Names match in any letter case, and both spellings of grey are known. Green is the half-bright
// 128, not full 255.
TEST(RichTextTest, KnowsTheCommonColourNames) {
  struct Case {
    const char* name;
    Rgba color;
  } cases[] = {
      {"white", {1, 1, 1, 1}},
      {"black", {0, 0, 0, 1}},
      {"red", RED},
      {"green", {0, 128 / 255.0f, 0, 1}},
      {"blue", BLUE},
      {"yellow", YELLOW},
      {"cyan", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},
      {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
      {"GRAY", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
      {"orange", {1, 165 / 255.0f, 0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(RichText::ParseColor(c.name), c.color) << c.name;
  // An unknown name, a bad hex digit and an empty string give no value rather than some default
  // colour.
  EXPECT_EQ(RichText::ParseColor("chartreusish"), std::nullopt);
  EXPECT_EQ(RichText::ParseColor("#GG0000"), std::nullopt);
  EXPECT_EQ(RichText::ParseColor(""), std::nullopt);
}

// A coloured run keeps its own red, green and blue, but its opacity is multiplied by the base's: 1
// * 0.5 = 0.5.
TEST(RichTextTest, DrawRunsTakeTheBaseColourAndItsOpacity) {
  auto runs = RichText::ToTextRuns("a<color=red>b</color>", {0.2f, 0.4f, 0.6f, 0.5f}, true);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "a");
  EXPECT_EQ(runs[0].color, (Rgba{0.2f, 0.4f, 0.6f, 0.5f}));
  EXPECT_EQ(runs[1].color, (Rgba{1, 0, 0, 0.5f}));
  EXPECT_TRUE(runs[0].bold && runs[1].bold);
  EXPECT_EQ(RichText::PlainText("<b>3</b> <color=#00FF00>left</color> <i>"), "3 left <i>");
}
