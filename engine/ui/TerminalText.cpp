/*
 * Turns rich-text markup into terminal escape sequences. Choose picks a mode from facts about the
 * output, and Render applies it: text is returned untouched, or parsed into runs written plain or
 * wrapped in bold and colour codes. No state is kept between calls.
 */
#include "engine/ui/TerminalText.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace engine {

namespace {

struct AnsiColor {
  int code;
  int r, g, b;  ///< as the rich text's own names give them, so a named tag maps to itself
};

constexpr AnsiColor ANSI_COLORS[] = {
    {30, 0, 0, 0},   {31, 255, 0, 0},   {32, 0, 128, 0},   {33, 255, 255, 0},
    {34, 0, 0, 255}, {35, 255, 0, 255}, {36, 0, 255, 255}, {37, 255, 255, 255},
};

// Clamped before scaling, so the result stays within 0..255; 0.5 gives 128.
int Channel(float v) { return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); }

std::string ColorCode(Rgba c, TerminalText::Colors colors) {
  const int r = Channel(c.r), g = Channel(c.g), b = Channel(c.b);
  const AnsiColor* nearest = nullptr;
  long best = 0;
  for (const AnsiColor& a : ANSI_COLORS) {
    const long d = static_cast<long>(r - a.r) * (r - a.r) + static_cast<long>(g - a.g) * (g - a.g) +
                   static_cast<long>(b - a.b) * (b - a.b);
    // Strictly less, so the earlier entry wins a tie. 255,165,0 is 8100 from code 33 and 27225
    // from 31, so 33 is nearest.
    if (!nearest || d < best) {
      nearest = &a;
      best = d;
    }
  }
  // The terminal's own colours follow its theme; a colour that is none of them is drawn as it is
  // where the terminal can.
  if (best == 0 || colors != TerminalText::Colors::TrueColor) return std::to_string(nearest->code);
  return "38;2;" + std::to_string(r) + ";" + std::to_string(g) + ";" + std::to_string(b);
}

}  // namespace

// Without a terminal the two strings are not consulted; an empty noColor counts as unset.
TerminalText::Colors TerminalText::Choose(bool terminal, const char* noColor, const char* colorTerm) {
  if (!terminal) return Colors::AsWritten;
  if (noColor && noColor[0] != '\0') return Colors::None;
  const std::string_view term = colorTerm ? colorTerm : "";
  return term == "truecolor" || term == "24bit" ? Colors::TrueColor : Colors::Basic;
}

std::string TerminalText::Render(std::string_view text, Colors colors) {
  if (colors == Colors::AsWritten) return std::string(text);
  std::vector<RichTextRun> runs;
  RichText::Parse(text, runs);
  std::string out;
  out.reserve(text.size() + 16);
  for (const RichTextRun& run : runs) {
    // None comes after parsing, so recognised tags are still removed.
    if (colors == Colors::None || (!run.hasColor && !run.bold)) {
      out += run.text;
      continue;
    }
    std::string codes = run.bold ? "1" : "";
    if (run.hasColor) codes += (codes.empty() ? "" : ";") + ColorCode(run.color, colors);
    // The reset ends each styled run, so the next must carry its full codes, such as 1;33.
    out += "\x1b[" + codes + "m" + run.text + "\x1b[0m";
  }
  return out;
}

}  // namespace engine
