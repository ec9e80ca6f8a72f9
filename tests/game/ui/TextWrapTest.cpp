// Cutting a long text into the lines of a page, and joining the lines a writer wrapped by hand.
#include "game/ui/TextWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// One row of the table below. `what` is printed when the row fails, since all rows share one
// expectation.
struct WrapCase {
  const char* what;
  std::string text;
  std::size_t width;
  Lines lines;
};

// Some rows sit on a limit. An indent of 4 in a width of 8 is just half and stays, while 6 is over
// half and goes. "Löwy Löwy" fills 9 columns though it takes 11 bytes in UTF-8. In "a\tb" the tab
// starts at column 1 and runs to column 4, so it becomes three spaces. The rule in a width of 10
// keeps 10 * 3 / 5 = 6 signs and loses its indent.
TEST(TextWrapTest, LongLinesBreakAtTheirLastSpaceThatFitsAndKeepTheirIndent) {
  const WrapCase cases[] = {
      {"short lines stay", "one\ntwo", 10, {"one", "two"}},
      {"a break at the last space that fits", "the quick brown fox", 10, {"the quick", "brown fox"}},
      {"exactly the width fits", "abcde fghij", 5, {"abcde", "fghij"}},
      {"the indent goes on", "  aa bb cc dd", 7, {"  aa bb", "  cc dd"}},
      {"the indent's own spaces are no place to break", "    abcdefgh", 8, {"    abcd", "    efgh"}},
      {"an indent over half the line is dropped", "      ab cd ef", 8, {"ab cd ef"}},
      {"so is one wider than the line", "            ab", 8, {"ab"}},
      {"a word longer than a line is cut", "abcdefghij k", 4, {"abcd", "efgh", "ij k"}},
      {"characters, not bytes", "Löwy Löwy Löwy", 9, {"Löwy Löwy", "Löwy"}},
      {"blank lines stay, trailing spaces and \\r go", "a  \r\n\r\nb\n", 5, {"a", "", "b"}},
      {"a tab is spaces to the next multiple of four", "a\tb", 10, {"a   b"}},
      {"a rule shortens to three fifths of a line", "  ==========", 10, {"======"}},
      {"a short rule stays", "----", 10, {"----"}},
      {"an empty text has no lines", "", 10, {}},
  };
  for (const WrapCase& c : cases) EXPECT_EQ(TextWrap::Lines(c.text, c.width), c.lines) << c.what;
}

struct ReflowCase {
  const char* what;
  std::string text;
  std::string reflowed;
};

// With a width of 10, the lines that join are 11 characters long, while "short" has 5 and ends its
// paragraph. Length alone does not decide: the rules fill the width and still stand alone.
TEST(TextWrapTest, ReflowJoinsOnlyLinesCutByAWrapIntoTheLineThatFollows) {
  const ReflowCase cases[] = {
      {"a wrapped paragraph joins", "aaaaaaaa bb\ncc dd\n\nee", "aaaaaaaa bb cc dd\n\nee"},
      {"a short line ends its paragraph", "short\nline", "short\nline"},
      {"an indented paragraph joins its indented lines", "  aaaaaaaaa\n  bb\nc", "  aaaaaaaaa bb\nc"},
      {"a line indented less begins anew", "  aaaaaaaaa\nbb", "  aaaaaaaaa\nbb"},
      {"rules never join", "==========\naaaaaaaaaa\n==========", "==========\naaaaaaaaaa\n=========="},
  };
  for (const ReflowCase& c : cases) EXPECT_EQ(TextWrap::Reflow(c.text, 10), c.reflowed) << c.what;
}

}  // namespace
