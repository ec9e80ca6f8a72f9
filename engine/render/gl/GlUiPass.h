// GlUiPass: the frame's canvases drawn over the field: solid quads, images and rich text from
// glyph atlases, in batches that break only where the texture sampled changes.
#pragma once

#include <GLES3/gl3.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/render/gl/FontFace.h"
#include "engine/render/gl/GlFontAtlas.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

/// A loaded picture, by texture id - 1 in the back end's list.
struct GlTexture {
  GLuint name = 0;
  int width = 0, height = 0;
};

class GlUiPass {
 public:
  /// Needs a current OpenGL ES 3.0 context for its whole life. Reads both fonts first, so that
  /// a missing font package is an error at start-up rather than on a caption; throws then, or
  /// when the shader does not build.
  GlUiPass(const std::string& fontPath, const std::string& boldFontPath);
  ~GlUiPass();
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;

  /// Draws every canvas of `frame` in order over what is drawn; an image's texture id indexes
  /// `textures` (an unknown one draws solid).
  void Draw(const RenderFrame& frame, const std::vector<GlTexture>& textures);
  /// The size of `runs` laid out at `fontSize` as Draw lays them out.
  Vec2 MeasureText(const std::vector<TextRun>& runs, float fontSize);

 private:
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
    float mode;  ///< 0 solid, 1 image, 2 glyph
  };
  struct Batch {
    GLint first;
    GLsizei count;
    GLuint image;               ///< 0: none sampled yet
    const GlFontAtlas* glyphs;  ///< null: none sampled yet
  };

  GlFontAtlas& Font(int bucket, bool bold);
  void AddImage(const UiImage& image, const std::vector<GlTexture>& textures);
  void AddText(const UiText& text);
  /// `image` and `glyphs`: what the quad samples, 0 / null for a unit it does not use.
  void AddQuad(const Vec2 (&corner)[4], const Vec2 (&uv)[4], const Rgba& color, float mode, GLuint image,
               const GlFontAtlas* glyphs);
  /// Widths of the lines of `runs` in layout units into lineWidths_; returns the line count.
  int MeasureLines(const std::vector<TextRun>& runs, int bucket, float k);
  /// The one walk over the glyphs of `runs` that drawing and measuring share: each run in its
  /// font at `bucket` pixels, kerning between neighbours of one font, "\n" starting a line.
  /// Pens are in layout units (`k` per atlas pixel), each line's from `lineStart(line)`;
  /// `glyph(font, run, codePoint, pen)` gets each glyph, `lineEnd(pen)` the pen at each line's end.
  template <class LineStart, class OnGlyph, class OnLineEnd>
  void WalkGlyphs(const std::vector<TextRun>& runs, int bucket, float k, LineStart&& lineStart,
                  OnGlyph&& glyph, OnLineEnd&& lineEnd);

  std::shared_ptr<const FontFace> regularFace_;
  std::shared_ptr<const FontFace> boldFace_;
  GlProgram program_;
  GLuint vao_ = 0, buffer_ = 0;
  GLuint whiteTexture_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<float> lineWidths_;                      ///< scratch of the text layout
  std::map<int, std::unique_ptr<GlFontAtlas>> fonts_;  ///< by bucket * 2 + bold
};

}  // namespace engine
