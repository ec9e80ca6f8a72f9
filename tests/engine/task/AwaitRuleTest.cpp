// The co_await rules of engine/task/README.md that the compiler cannot check (Until checks its own): a
// scan of the tree for a lambda elsewhere in such a statement capturing by value, or a conditional operand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/BrowserBuild.h"

namespace {

struct Finding {
  int line;
  std::string what;
};

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The source with comments and string and character literals blanked (newlines kept), so that
// brackets and words in them count for nothing.
std::string Blank(std::string_view in) {
  std::string out(in);
  std::size_t i = 0;
  auto blank = [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to && k < out.size(); ++k)
      if (out[k] != '\n') out[k] = ' ';
  };
  while (i < in.size()) {
    if (in.compare(i, 2, "//") == 0) {
      std::size_t end = in.find('\n', i);
      if (end == std::string_view::npos) end = in.size();
      blank(i, end);
      i = end;
    } else if (in.compare(i, 2, "/*") == 0) {
      std::size_t end = in.find("*/", i + 2);
      end = end == std::string_view::npos ? in.size() : end + 2;
      blank(i, end);
      i = end;
    } else if (in[i] == 'R' && i + 1 < in.size() && in[i + 1] == '"' && (i == 0 || !IsWordChar(in[i - 1]))) {
      const std::size_t open = in.find('(', i + 2);
      if (open == std::string_view::npos) break;
      const std::string close = ")" + std::string(in.substr(i + 2, open - i - 2)) + "\"";
      std::size_t end = in.find(close, open);
      end = end == std::string_view::npos ? in.size() : end + close.size();
      blank(i, end);
      i = end;
    } else if (in[i] == '"' ||
               (in[i] == '\'' && (i == 0 || !std::isxdigit(static_cast<unsigned char>(in[i - 1]))))) {
      const char quote = in[i];
      std::size_t k = i + 1;
      while (k < in.size() && in[k] != quote && in[k] != '\n') k += in[k] == '\\' ? 2 : 1;
      blank(i, k + 1);
      i = k + 1;
    } else {
      ++i;
    }
  }
  return out;
}

bool Opens(char c) { return c == '(' || c == '[' || c == '{'; }
bool Closes(char c) { return c == ')' || c == ']' || c == '}'; }

// The index of the bracket that closes the one at `open`, or the end of `s`.
std::size_t Matching(const std::string& s, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < s.size(); ++i) {
    if (Opens(s[i])) ++depth;
    if (Closes(s[i]) && --depth == 0) return i;
  }
  return s.size();
}

std::size_t SkipSpace(const std::string& s, std::size_t i) {
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}

// The last non-space character before `i`, and where it is (npos when none).
std::size_t PrevNonSpace(const std::string& s, std::size_t i, std::size_t floor) {
  while (i > floor) {
    --i;
    if (!std::isspace(static_cast<unsigned char>(s[i]))) return i;
  }
  return std::string::npos;
}

// The statement around the co_await at `at`: back to a ';' or a block's brace, on to its ';'.
std::pair<std::size_t, std::size_t> Statement(const std::string& s, std::size_t at) {
  std::size_t begin = at;
  int depth = 0;
  while (begin > 0) {
    const char c = s[begin - 1];
    if (depth == 0 && (c == ';' || c == '{')) break;
    if (c == '}' && depth == 0) {
      // A lambda's body goes on with the expression (`}(`, `},`, `})`); a block ends before us.
      const std::size_t next = SkipSpace(s, begin);
      if (next < s.size() && (IsWordChar(s[next]) || s[next] == '}')) break;
    }
    if (Closes(c)) ++depth;
    if (Opens(c) && depth > 0) --depth;
    --begin;
  }
  std::size_t end = at;
  depth = 0;
  bool leftGroup = false;
  for (; end < s.size(); ++end) {
    const char c = s[end];
    if (depth == 0 && c == ';') break;
    if (depth == 0 && c == '{' && leftGroup) break;  // `if (co_await x) {`
    if (Opens(c)) ++depth;
    if (Closes(c)) {
      if (depth == 0 && c == '}') break;
      if (depth == 0) leftGroup = true;
      depth = depth > 0 ? depth - 1 : 0;
    }
  }
  return {begin, end};
}

// The captures of a lambda are fine when it captures only `this` and by reference.
bool CapturesByValue(std::string_view captures) {
  std::vector<std::string> items(1);
  int depth = 0;
  for (char c : captures) {
    if (Opens(c)) ++depth;
    if (Closes(c)) --depth;
    if (c == ',' && depth == 0) {
      items.emplace_back();
    } else {
      items.back() += c;
    }
  }
  for (std::string& item : items) {
    std::erase_if(item, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    if (item.empty() && items.size() == 1) continue;
    if (item == "this" || item == "&" || (item.size() > 1 && item[0] == '&')) continue;
    return true;
  }
  return false;
}

bool EndsWithWord(const std::string& s, std::size_t end, std::string_view word) {
  return end >= word.size() && s.compare(end - word.size(), word.size(), word) == 0 &&
         (end == word.size() || !IsWordChar(s[end - word.size() - 1]));
}

// Adds to `lambdas` where [begin, end) has a lambda the rules forbid.
void ScanStatement(const std::string& s, std::size_t begin, std::size_t end,
                   std::vector<std::size_t>& lambdas) {
  for (std::size_t i = begin; i < end; ++i) {
    if (s[i] != '[' || (i + 1 < end && s[i + 1] == '[')) continue;
    const std::size_t prev = PrevNonSpace(s, i, begin);
    const bool introducer = prev == std::string::npos ||
                            std::string_view("(,={};:?!&|+-*/<%^~").find(s[prev]) != std::string_view::npos ||
                            EndsWithWord(s, prev + 1, "return") || EndsWithWord(s, prev + 1, "co_await");
    if (!introducer) continue;
    const std::size_t close = Matching(s, i);
    const std::size_t after = SkipSpace(s, close + 1);
    if (after >= end || std::string_view("({<m-").find(s[after]) == std::string_view::npos) continue;
    // Until's predicate is checked when compiled; others must not capture by value.
    const std::size_t before = PrevNonSpace(s, i, begin);
    const bool untilPredicate = before != std::string::npos && (s[before] == '(' || s[before] == '{') &&
                                EndsWithWord(s, PrevNonSpace(s, before, begin) + 1, "Until");
    if (!untilPredicate && CapturesByValue(std::string_view(s).substr(i + 1, close - i - 1)))
      lambdas.push_back(i);
    // The body is another function: its own statements are scanned on their own.
    std::size_t body = close + 1;
    int depth = 0;
    while (body < end && !(depth == 0 && s[body] == '{')) {
      if (s.compare(body, 2, "->") == 0)
        ++body;  // a return type, not a closing angle bracket
      else if (s[body] == '(' || s[body] == '<')
        ++depth;
      else if (s[body] == ')' || s[body] == '>')
        --depth;
      ++body;
    }
    i = body < end ? Matching(s, body) : close;
  }
}

int LineOf(const std::string& s, std::size_t at) {
  return 1 + static_cast<int>(std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

std::vector<Finding> FindAwaitHazards(std::string_view source) {
  const std::string s = Blank(source);
  std::vector<Finding> found;
  std::vector<std::size_t> lambdas;
  const std::string_view word = "co_await";
  for (std::size_t at = s.find(word); at != std::string::npos; at = s.find(word, at + word.size())) {
    if ((at > 0 && IsWordChar(s[at - 1])) || (at + word.size() < s.size() && IsWordChar(s[at + word.size()])))
      continue;
    if (EndsWithWord(s, PrevNonSpace(s, at, 0) + 1, "operator")) continue;
    const auto [begin, end] = Statement(s, at);
    ScanStatement(s, begin, end, lambdas);
    const std::size_t operand = SkipSpace(s, at + word.size());
    if (operand < s.size() && s[operand] == '(') {
      const std::size_t close = Matching(s, operand);
      int depth = 0;
      for (std::size_t k = operand + 1; k < close; ++k) {
        if (Opens(s[k])) ++depth;
        if (Closes(s[k])) --depth;
        if (depth == 0 && s[k] == '?') {
          found.push_back({LineOf(s, at), "a conditional awaited: write an if"});
          break;
        }
      }
    }
  }
  std::sort(lambdas.begin(), lambdas.end());
  lambdas.erase(std::unique(lambdas.begin(), lambdas.end()), lambdas.end());
  for (std::size_t at : lambdas)
    found.push_back({LineOf(s, at), "a lambda capturing by value in a co_await statement: name it first"});
  std::sort(found.begin(), found.end(), [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return found;
}

std::vector<int> Lines(const std::vector<Finding>& found) {
  std::vector<int> lines;
  for (const Finding& f : found) lines.push_back(f.line);
  return lines;
}

}  // namespace

TEST(AwaitRuleTest, TheScanFindsWhatGcc12DestroysTwiceAndNothingElse) {
  struct Case {
    const char* source;
    std::vector<int> lines;  ///< the lines of the findings
  };
  const Case cases[] = {
      // Forbidden: a callback capturing by value for an awaited task, before or after the
      // co_await in the statement; an awaited lambda task with captures; a conditional operand.
      {"co_await fade->FadeOut(1, [s] { Use(s); });", {1}},
      {"Log(Describe([s] { return s; }),\n    co_await Next());", {1}},
      {"x = co_await Next(), Keep([=] { return x; });", {1}},
      {"co_await\n  [text]() -> Task { co_return; }();", {2}},
      {"while (!done) co_await Wait(1, [&total, n = 3] { total += n; });", {1}},
      {"co_await (fast ? Quick() : Slow());", {1}},
      {"int a;\nco_await Run([&a, b = Make(1, 2)] {}, [c] {});", {2, 2}},
      // Allowed: Until's predicate (checked when compiled), references and `this`, a named
      // lambda, a lambda inside a predicate's body, subscripts, text in comments and strings, a
      // conditional inside an argument, a lambda in the block before the statement.
      {"co_await engine::Until([s = std::string()] { return s.empty(); });", {}},
      {"co_await Until([s] { return std::any_of(a, b, [x](int i) { return i == x; }); });", {}},
      {"co_await fade->FadeOut(1, [this, &x] { Use(x); });", {}},
      {"auto cb = [s] { Use(s); };\nco_await fade->FadeOut(1, cb);", {}},
      {"co_await [](int i) -> Task { co_return; }(1);", {}},
      {"v[i] = co_await Load(names[j]);", {}},
      {"// co_await F([s] {});\nconst char* t = \"co_await F([s] {})\";\nchar q = '[';", {}},
      {"co_await Seconds(fast ? 0.1f : 0.2f);", {}},
      {"if (ready) {\n  Use([s] {});\n}\nco_await NextFrame();", {}},
      {"if (co_await Ask()) {\n  Keep([s] {});\n}", {}},
      {"Until u([p] { return *p; });\nco_await u;", {}},
      {"auto [a, b] = co_await Pair();", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(Lines(FindAwaitHazards(c.source)), c.lines);
  }
}

TEST(AwaitRuleTest, NoCodeInTheTreeBreaksTheRules) {
  if (support::IN_BROWSER_BUILD)
    GTEST_SKIP() << "the browser build sees no source tree; the desktop run scans it";
  const std::filesystem::path root = TRIDROP_SOURCE_DIR;
  std::vector<std::string> problems;
  int awaits = 0;
  for (const char* dir : {"engine", "game", "content", "app", "tools", "bench", "tests"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / dir)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      const std::string source = text.str();
      for (std::size_t at = source.find("co_await"); at != std::string::npos;
           at = source.find("co_await", at + 1))
        ++awaits;
      for (const Finding& f : FindAwaitHazards(source))
        problems.push_back(std::filesystem::relative(entry.path(), root).string() + ":" +
                           std::to_string(f.line) + ": " + f.what);
    }
  }
  EXPECT_GT(awaits, 0) << "the scan read no task code under " << root;
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}
