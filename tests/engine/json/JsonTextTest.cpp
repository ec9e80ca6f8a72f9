// Outside JSON text: every fault is a JsonTextError with its place, never the library's own
// exception, and the message stays one short line.
#include "engine/json/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::JsonText;
using engine::JsonTextError;
using nlohmann::json;

std::string ErrorOf(const std::string& text) {
  try {
    JsonText::Parse(text);
  } catch (const JsonTextError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(JsonTextTest, BuildsTheSameValueAsTheLibrary) {
  const std::string text =
      R"({"a": [1, -2, 3.5, 18446744073709551615, true, null, "s\u00e9"], "b": {"c": {}}, "d": [],
          "a2": {"k": 1, "k": 2}})";
  EXPECT_EQ(JsonText::Parse(text), json::parse(text));
  EXPECT_EQ(JsonText::Parse(" 7 "), json(7));
}

TEST(JsonTextTest, FaultsNameTheLineAndColumn) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "line 1, column 1: syntax error while parsing value - unexpected end of input"},
      {"{\"a\": 1,\n  \"b\": ,}", "line 2, column 8: syntax error while parsing value - unexpected ','"},
      {"[1] x",
       "line 1, column 5: syntax error while parsing value - invalid literal; last read: '1] x'; "
       "expected end of input"},
      // A line break is the last character of its own line.
      {"[\"a\nb\"]",
       "line 1, column 4: syntax error while parsing value - invalid string: control character "
       "U+000A (LF) must be escaped"},
      // Numbers beyond double range: the library's out_of_range, not a parse_error.
      {"{\"x\": 1e999}", "line 1, column 11: number overflow parsing '1e999'"},
      {"[-1e999]", "line 1, column 7: number overflow parsing '-1e999'"},
      {"\n\n2e499", "line 3, column 5: number overflow parsing '2e499'"},
  };
  for (const auto& [text, message] : cases)
    EXPECT_EQ(ErrorOf(text).substr(0, message.size()), message) << text;
}

// The library takes a NUL byte outside a string for the end of the text.
TEST(JsonTextTest, ANulByteIsRefusedAtItsPlaceUnlessAFaultComesBeforeIt) {
  using namespace std::string_literals;
  const std::pair<std::string, std::string> cases[] = {
      {"{\"a\": 1}\0"s, "line 1, column 9: a NUL byte"},                   // after a whole value
      {"[1,\0 2]"s, "line 1, column 4: a NUL byte"},                       // where a value should be
      {"{\"a\":\n tru\0e}"s, "line 2, column 5: a NUL byte"},              // inside a literal
      {"[\"ab\0cd\"]"s, "line 1, column 5: a NUL byte"},                   // inside a string
      {"\0"s, "line 1, column 1: a NUL byte"},                             // nothing before it
      {"[1 x\0]"s, "line 1, column 4: syntax error while parsing array"},  // an earlier fault wins
  };
  for (const auto& [text, message] : cases)
    EXPECT_EQ(ErrorOf(text).substr(0, message.size()), message) << ::testing::PrintToString(text);
}

TEST(JsonTextTest, NestingDeeperThanTheLimitIsRefusedAtItsBracket) {
  const int max = JsonText::MAX_DEPTH;
  EXPECT_NO_THROW(JsonText::Parse(std::string(max, '[') + std::string(max, ']')));
  // Brackets inside strings do not count.
  std::string deep = "{\"[[[\": " + std::string(max - 1, '[') + "[";
  EXPECT_EQ(ErrorOf(deep + "]"),
            "line 1, column " + std::to_string(deep.size()) + ": nesting deeper than 64 levels");
  // A text of nothing but brackets stops at once instead of building every level.
  EXPECT_EQ(ErrorOf(std::string(10'000'000, '[')), "line 1, column 65: nesting deeper than 64 levels");
}

TEST(JsonTextTest, OutsideTextInTheMessageIsEscapedAndCut) {
  // Megabytes of blanks are part of the token the library reports as "last read".
  std::string blanks = std::string(10 * 1024 * 1024, ' ') + "x";
  std::string message = ErrorOf("[" + blanks + "]");
  EXPECT_LT(message.size(), 200u) << message.substr(0, 300);
  EXPECT_NE(message.find("invalid literal; last read: '"), std::string::npos) << message;
  EXPECT_NE(message.find("\u2026"), std::string::npos) << message;

  const std::string cases[] = {
      "[\"a\xff\"]",        // a byte that is not UTF-8
      "[\x1b[31m]",         // a terminal escape where a value should be
      "[\x7f]",             // DEL, which the library passes on raw
      "{\"k\": \"\x01\"}",  // a control character inside a string
  };
  for (const std::string& text : cases) {
    std::string m = ErrorOf(text);
    EXPECT_TRUE(m.starts_with("line 1, column")) << m;
    for (char c : m) EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) << m;
    for (char c : m) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "raw bytes of the text: " << m;
  }
}

}  // namespace
