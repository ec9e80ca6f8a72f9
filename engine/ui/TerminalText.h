// TerminalText: the log's rich text as a terminal shows it: colour tags as ANSI colours, none
// at all with NO_COLOR, or exactly as written when the output is a file or a pipe.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class TerminalText {
 public:
  enum class Colors {
    AsWritten,  ///< tags left in the text (files and pipes: tests and replays compare it)
    None,       ///< tags removed, no escape codes
    Basic,      ///< the terminal's eight colours; #RRGGBB as the nearest of them
    TrueColor,  ///< the eight where a tag names one of them, else 24-bit colour
  };

  /// What an output shows: AsWritten unless it is a terminal; there None when `noColor` (the
  /// NO_COLOR variable) is set and not empty, TrueColor when `colorTerm` (COLORTERM) is
  /// "truecolor" or "24bit", else Basic. Null means unset.
  static Colors Choose(bool terminal, const char* noColor, const char* colorTerm);

  /// `text` with its rich-text tags (RichText's) shown as `colors` asks: coloured and bold runs
  /// each end with a reset, so a line never leaves the terminal coloured. A tag RichText would
  /// show as written stays as written.
  static std::string Render(std::string_view text, Colors colors);
};

}  // namespace engine
