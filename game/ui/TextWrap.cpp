#include "game/ui/TextWrap.h"

#include <algorithm>

#include "engine/core/Utf8.h"

namespace {

std::string ExpandTabs(std::string_view line) {
  std::string out;
  std::size_t column = 0;
  for (std::size_t pos = 0; pos < line.size();) {
    const std::size_t start = pos;
    const char32_t c = engine::NextCodePoint(line, pos);
    if (c == U'\t') {
      const std::size_t spaces = 4 - column % 4;
      out.append(spaces, ' ');
      column += spaces;
    } else {
      out.append(line.substr(start, pos - start));
      ++column;
    }
  }
  return out;
}

std::size_t Chars(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < s.size(); ++n) engine::NextCodePoint(s, pos);
  return n;
}

std::size_t Indent(std::string_view s) {
  std::size_t n = 0;
  while (n < s.size() && s[n] == ' ') ++n;
  return n;
}

/// A line of four or more of one character, spaces around it aside.
bool IsRule(std::string_view s) {
  s.remove_prefix(Indent(s));
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.size() < 4 || std::string_view("=-_*~#").find(s.front()) == std::string_view::npos) return false;
  return s.find_first_not_of(s.front()) == std::string_view::npos;
}

/// The lines of `text` without their line ends ("\r\n" too); the text's last line end closes
/// its last line, and an empty text has none.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void WrapLine(const std::string& line, std::size_t width, std::vector<std::string>& out) {
  // Byte offsets of each character, and one past the last.
  std::vector<std::size_t> at;
  for (std::size_t pos = 0; pos < line.size();) {
    at.push_back(pos);
    engine::NextCodePoint(line, pos);
  }
  at.push_back(line.size());
  const std::size_t count = at.size() - 1;
  std::size_t leading = 0;
  while (leading < count && line[at[leading]] == ' ') ++leading;
  // An indent that leaves too little room for the text is dropped.
  const std::size_t indent = leading * 2 > width ? 0 : leading;
  const std::string lead(indent, ' ');

  std::size_t begin = indent == leading ? 0 : leading;  // first character of the current line
  bool first = true;
  while (true) {
    const std::size_t room = first ? width : width - indent;
    if (count - begin <= room) {
      out.push_back(TrimRight((first ? "" : lead) + line.substr(at[begin])));
      return;
    }
    // The last space that leaves the line within its room (the space itself goes).
    // On the first line the indent's own spaces are no place to break.
    const std::size_t floor = first ? leading : begin;
    std::size_t cut = begin + room;
    while (cut > floor && line[at[cut]] != ' ') --cut;
    if (cut <= floor) cut = begin + room;
    out.push_back(TrimRight((first ? "" : lead) + line.substr(at[begin], at[cut] - at[begin])));
    begin = cut;
    while (begin < count && line[at[begin]] == ' ') ++begin;
    if (begin >= count) return;
    first = false;
  }
}

}  // namespace

std::vector<std::string> TextWrap::Lines(std::string_view text, std::size_t maxChars) {
  const std::size_t width = std::max<std::size_t>(maxChars, 1);
  std::vector<std::string> out;
  for (std::string_view line : SplitLines(text)) {
    std::string expanded = TrimRight(ExpandTabs(line));
    if (expanded.empty()) {
      out.emplace_back();
    } else if (IsRule(expanded)) {
      const char c = expanded[Indent(expanded)];
      out.emplace_back(std::min(Chars(expanded) - Indent(expanded), std::max<std::size_t>(width * 3 / 5, 1)),
                       c);
    } else {
      WrapLine(expanded, width, out);
    }
  }
  return out;
}

std::string TextWrap::Reflow(std::string_view text, std::size_t wrappedFrom) {
  std::vector<std::string> lines;
  for (std::string_view raw : SplitLines(text)) lines.push_back(TrimRight(ExpandTabs(raw)));
  // A source line that long was cut where the writer's line ended, not where the thought did.
  auto joins = [wrappedFrom](const std::string& line, const std::string& next) {
    return !line.empty() && !next.empty() && !IsRule(line) && !IsRule(next) && Chars(line) >= wrappedFrom &&
           Indent(next) >= Indent(line);
  };
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0 && joins(lines[i - 1], lines[i])) {
      out += ' ';
      out.append(lines[i], Indent(lines[i]));
    } else {
      if (i > 0) out += '\n';
      out += lines[i];
    }
  }
  return out;
}
