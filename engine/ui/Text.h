// Text: a caption over the rect transform, with inline colour and bold tags (see RichText).
#pragma once

#include <string>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

/// The glyphs are the back end's business: a Text only produces a UiText item.
class Text : public Graphic {
 public:
  /// Line height basis in the rect's own units (canvas units for a text placed on a canvas).
  float fontSize = 32;
  TextAlign alignment = TextAlign::MiddleCenter;
  /// Makes every run bold, tagged or not.
  bool bold = false;
  /// False shows the tags as written.
  bool richText = true;

  const std::string& text() const { return text_; }
  void SetText(std::string value);

  /// The runs as drawn, before colours are applied; parsed again only after the text changes.
  const std::vector<RichTextRun>& Runs() const;
  void FillMesh(UiDrawList& out) const override;

 private:
  std::string text_;
  mutable std::vector<RichTextRun> runs_;
  mutable bool parsed_ = false;
  mutable bool parsedRich_ = true;
};

}  // namespace engine
