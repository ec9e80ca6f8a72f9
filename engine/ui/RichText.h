// RichText: inline markup of texts, "<color=yellow>3</color> left", parsed into styled runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RenderFrame.h"

namespace engine {

struct RichTextRun {
  std::string text;       ///< UTF-8, tags removed
  bool hasColor = false;  ///< inside a colour tag; otherwise drawn in the text's own colour
  Rgba color;             ///< the innermost colour tag's colour, when hasColor
  bool bold = false;      ///< inside <b>

  bool operator==(const RichTextRun&) const = default;
};

class RichText {
 public:
  /// Replaces `out` with the runs of `text`. Tags: <color=VALUE> ... </color> with a colour name
  /// or #RRGGBB / #RRGGBBAA (optionally quoted), and <b> ... </b>; they nest. A tag that is
  /// unknown, malformed, never closed or closes nothing stays in the text as written.
  static void Parse(std::string_view text, std::vector<RichTextRun>& out);
  static std::vector<RichTextRun> Parse(std::string_view text);

  /// Runs ready to draw: untagged text in `baseColor`, tagged text in its tag's colour with
  /// `baseColor`'s opacity multiplied in (fading a text fades its coloured words too).
  static std::vector<TextRun> ToTextRuns(std::string_view text, Rgba baseColor, bool bold = false);
  /// What a reader sees: the text without its recognised tags.
  static std::string PlainText(std::string_view text);

  /// A colour name (white, black, red, green, blue, yellow, cyan, magenta, grey/gray, orange,
  /// and a few more of the usual web names; any letter case) or #RRGGBB / #RRGGBBAA.
  static std::optional<Rgba> ParseColor(std::string_view value);
};

}  // namespace engine
