// TextWrap: a long text cut into lines short enough for a row of a page, at spaces where it can.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct TextWrap {
  /// The lines of `text` (split at its line ends, "\r\n" too), each of at most `maxChars`
  /// characters (code points; a tab counts as the spaces up to the next multiple of 4). A longer
  /// line breaks at its last space that fits and goes on with the line's own indent (dropped when
  /// over half a line); a word longer than a line is cut. Blank lines stay, as empty lines; trailing spaces
  /// go; an empty text has no lines. A rule (a line of one character repeated, "=====") is shortened to three
  /// fifths of a line instead: its characters are among the widest.
  static std::vector<std::string> Lines(std::string_view text, std::size_t maxChars);
  /// `text` with its hard-wrapped paragraphs joined, so that Lines can wrap them anew: a line of
  /// `wrappedFrom` characters or more goes on with the next when that one is not blank, not a
  /// rule, and indented at least as far (a list of short lines stays as it is).
  static std::string Reflow(std::string_view text, std::size_t wrappedFrom);
};
