// The log's colour tags on a terminal, without colours, and as written for files and pipes.
#include "engine/ui/TerminalText.h"

#include <gtest/gtest.h>

#include <string>

using engine::TerminalText;
using Colors = TerminalText::Colors;

namespace {

// Pins the order in which the three inputs decide. Without a terminal the result is AsWritten,
// whatever the variables say. On a terminal a non-empty noColor gives None, even beside
// "truecolor", and only then does colorTerm choose between TrueColor and Basic.
TEST(TerminalTextTest, TheOutputAndTheVariablesChooseHowTagsShow) {
  struct Case {
    bool terminal;
    // Null stands for an unset variable. An empty string counts as unset too, while any other text
    // switches colours off, even "no".
    const char* noColor;
    // Only "truecolor" and "24bit" raise the result to TrueColor; another value such as "yes"
    // stays at Basic.
    const char* colorTerm;
    Colors expected;
  };
  const Case cases[] = {
      {false, nullptr, nullptr, Colors::AsWritten},
      {false, "1", "truecolor", Colors::AsWritten},
      {true, nullptr, nullptr, Colors::Basic},
      {true, "", nullptr, Colors::Basic},
      {true, "1", nullptr, Colors::None},
      {true, "no", "truecolor", Colors::None},
      {true, nullptr, "truecolor", Colors::TrueColor},
      {true, "", "24bit", Colors::TrueColor},
      {true, nullptr, "yes", Colors::Basic},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TerminalText::Choose(c.terminal, c.noColor, c.colorTerm), c.expected)
        << c.terminal << " NO_COLOR=" << (c.noColor ? c.noColor : "(unset)")
        << " COLORTERM=" << (c.colorTerm ? c.colorTerm : "(unset)");
  }
}

TEST(TerminalTextTest, TagsBecomeColoursOrVanishOrStayAsWritten) {
  struct Case {
    // The AsWritten mode has no column, since its expected output is the input itself.
    std::string text;
    std::string basic, trueColor, none;
  };
  // This sequence resets every attribute, not just the last colour. That is why the nested row
  // expects yellow to be sent again before "c": closing the inner tag has also ended the outer
  // colour.
  const std::string R = "\x1b[0m";
  // In the title row #D9342A is 217, 52, 42, so TrueColor expects 38;2;217;52;42 and Basic expects
  // red, 31. #FFFF00 equals a basic colour exactly and keeps the short code 33 in both modes. Bold
  // and colour starting together share one sequence, 1;37.
  const Case cases[] = {
      {"<color=yellow>->InitializeScene</color>", "\x1b[33m->InitializeScene" + R,
       "\x1b[33m->InitializeScene" + R, "->InitializeScene"},
      {"<color=cyan> Change A -> B</color>", "\x1b[36m Change A -> B" + R, "\x1b[36m Change A -> B" + R,
       " Change A -> B"},
      {"a <color=red>b</color> <color=green>c</color> <color=blue>d</color> <color=white>e</color>",
       "a \x1b[31mb" + R + " \x1b[32mc" + R + " \x1b[34md" + R + " \x1b[37me" + R,
       "a \x1b[31mb" + R + " \x1b[32mc" + R + " \x1b[34md" + R + " \x1b[37me" + R, "a b c d e"},
      // The title's letters: the nearest of the eight, or the colour itself where it can be.
      {"<color=#D9342A>t</color><color=#3C9A2E>r</color><color=#2A4FCF>i</color>drop",
       "\x1b[31mt" + R + "\x1b[32mr" + R + "\x1b[34mi" + R + "drop",
       "\x1b[38;2;217;52;42mt" + R + "\x1b[38;2;60;154;46mr" + R + "\x1b[38;2;42;79;207mi" + R + "drop",
       "tridrop"},
      {"<color=#FFFF00>exact</color>", "\x1b[33mexact" + R, "\x1b[33mexact" + R, "exact"},
      // Nested: the inner colour, then the outer one again.
      {"<color=yellow>a<color=red>b</color>c</color>", "\x1b[33ma" + R + "\x1b[31mb" + R + "\x1b[33mc" + R,
       "\x1b[33ma" + R + "\x1b[31mb" + R + "\x1b[33mc" + R, "abc"},
      {"<b>bold</b> <color=white><b>both</b></color>", "\x1b[1mbold" + R + " \x1b[1;37mboth" + R,
       "\x1b[1mbold" + R + " \x1b[1;37mboth" + R, "bold both"},
      // What the game's texts would show as written stays so.
      {"<color=nope>x</color>", "<color=nope>x</color>", "<color=nope>x</color>", "<color=nope>x</color>"},
      {"<color=red>never closed", "<color=red>never closed", "<color=red>never closed",
       "<color=red>never closed"},
      {"closes </color>nothing", "closes </color>nothing", "closes </color>nothing",
       "closes </color>nothing"},
      {"plain 1 < 2", "plain 1 < 2", "plain 1 < 2", "plain 1 < 2"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    // Names the row in a failure, as the four checks below look alike for each one.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TerminalText::Render(c.text, Colors::AsWritten), c.text);
    EXPECT_EQ(TerminalText::Render(c.text, Colors::Basic), c.basic);
    EXPECT_EQ(TerminalText::Render(c.text, Colors::TrueColor), c.trueColor);
    // None drops only the tags that would have taken effect, bold included; unknown, unclosed or
    // stray ones remain in the text.
    EXPECT_EQ(TerminalText::Render(c.text, Colors::None), c.none);
  }
}

}  // namespace
