/*
 * Caches the parsed runs of a caption and writes them, with colours applied, into a draw list
 * item. SetText invalidates the cache, and Runs rebuilds it on the next request.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Text::SetText(std::string value) {
  if (value == text_) return;
  text_ = std::move(value);
  parsed_ = false;
  SetVerticesDirty();
}

const std::vector<RichTextRun>& Text::Runs() const {
  // richText is a public field that can change without a call, so the mode of the last parse is
  // compared as well.
  if (!parsed_ || parsedRich_ != richText) {
    if (richText) {
      RichText::Parse(text_, runs_);
    } else {
      runs_.clear();
      if (!text_.empty()) runs_.push_back({text_, false, Rgba{}, false});
    }
    parsed_ = true;
    parsedRich_ = richText;
  }
  return runs_;
}

void Text::FillMesh(UiDrawList& out) const {
  const std::vector<RichTextRun>& runs = Runs();
  Rgba base = DrawColor(out.Alpha());
  if (runs.empty() || base.a <= 0) return;
  ScreenQuad quad;
  if (!GetScreenQuad(quad)) return;
  UiText& item = out.AddText();
  item.corners = quad;
  item.layoutSize = GetRectTransform()->Size();
  item.fontSize = fontSize;
  item.align = alignment;
  // Assigning into last frame's runs reuses their strings' memory: no allocation while the text
  // stays the same.
  item.runs.resize(runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const RichTextRun& r = runs[i];
    TextRun& t = item.runs[i];
    t.text = r.text;
    // Tagged colours are multiplied by the tint, but their alpha comes from the tag's alpha times
    // base.a, which replaces the product's alpha.
    t.color = r.hasColor ? (r.color * Tint()).WithAlpha(r.color.a * base.a) : base;
    t.bold = bold || r.bold;
  }
}

}  // namespace engine
