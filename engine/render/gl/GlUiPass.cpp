/*
 * Turns the canvases of a frame into one list of screen-space triangles and draws it in batches.
 * Draw first gathers: images and laid-out glyphs go through AddQuad, which appends vertices and
 * opens a new batch when a quad needs another texture than the one already sampled. Only then is
 * the list uploaded and drawn, so an atlas may still change while text is gathered. Text is laid
 * out by one glyph walk, run first to fill lineWidths_ and then again to place the glyphs by those
 * widths. Atlases are made on first use and kept until destruction.
 */
#include "engine/render/gl/GlUiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "engine/core/Utf8.h"
#include "engine/render/gl/GlShaderSources.h"

namespace engine {

namespace {

/// Enables vertex attribute `index` of `count` floats at byte `offset` of each `stride`-byte record.
void FloatAttribute(GLuint index, GLint count, GLsizei stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

// Atlas sizes in pixels: fine steps where a pixel shows, coarse where it does not, so a text
// being scaled by a tween visits a bounded set of atlases.
int FontBucket(float screenPixels) {
  // The 0.01 absorbs float error, so 24.005 stays 24 instead of rising to 25 and then to the 26
  // bucket.
  int px = static_cast<int>(std::ceil(screenPixels - 0.01f));
  if (px <= 8) return 8;
  int step = px <= 32 ? 2 : px <= 64 ? 4 : px <= 128 ? 8 : 16;
  // Rounds up to a multiple of the step: 31 gives 32, 33 gives 36, 130 gives 144. Above 256 the
  // glyphs are magnified instead.
  return std::min((px + step - 1) / step * step, 256);
}

// UI_FRAGMENT splits these at 0.5 and 1.5. The vertices of a quad share one value, so
// interpolation cannot change the mode inside it.
constexpr float UI_SOLID = 0, UI_IMAGE = 1, UI_GLYPH = 2;

}  // namespace

GlUiPass::GlUiPass(const std::string& fontPath, const std::string& boldFontPath)
    : regularFace_(FontFace::Load(fontPath)),
      boldFace_(FontFace::Load(boldFontPath)),
      program_("ui", glsl::UI_VERTEX, glsl::UI_FRAGMENT) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
  // The indices must match the locations in UI_VERTEX. Each call also records the buffer bound at
  // that moment in the vertex array, so the buffer is bound first.
  FloatAttribute(0, 2, stride, offsetof(Vertex, x));
  FloatAttribute(1, 2, stride, offsetof(Vertex, u));
  FloatAttribute(2, 4, stride, offsetof(Vertex, r));
  FloatAttribute(3, 1, stride, offsetof(Vertex, mode));
  glBindVertexArray(0);

  // Bound wherever a sampler has nothing to show, so no draw samples an unbound unit.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  program_.Use();
  // Units 0 and 1 are the ones Draw binds images and atlases to. The program keeps these values,
  // so setting them once is enough.
  glUniform1i(program_.Uniform("uImage"), 0);
  glUniform1i(program_.Uniform("uGlyphs"), 1);
}

GlUiPass::~GlUiPass() {
  fonts_.clear();
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteTextures(1, &whiteTexture_);
}

GlFontAtlas& GlUiPass::Font(int bucket, bool bold) {
  // The key keeps both weights of a size apart: bucket 24 is 48 regular and 49 bold. Atlases sit
  // behind pointers and are not dropped between frames, so references and the pointers in batches_
  // stay valid as the map grows.
  auto& slot = fonts_[bucket * 2 + (bold ? 1 : 0)];
  if (!slot) slot = std::make_unique<GlFontAtlas>(bold ? boldFace_ : regularFace_, bucket);
  return *slot;
}

void GlUiPass::Draw(const RenderFrame& frame, const std::vector<GlTexture>& textures) {
  vertices_.clear();
  batches_.clear();
  for (const UiCanvas& canvas : frame.canvases)
    for (const UiItem& item : canvas.items) {
      if (const auto* image = std::get_if<UiImage>(&item))
        AddImage(*image, textures);
      else
        AddText(std::get<UiText>(item));
    }
  if (vertices_.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  glUniform2f(program_.Uniform("uViewport"), static_cast<float>(frame.width),
              static_cast<float>(frame.height));
  glBindVertexArray(vao_);
  // The array buffer binding is not part of the vertex array, so it has to be set again before the
  // upload.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  GLint glyphScale = program_.Uniform("uGlyphScale");
  for (const Batch& batch : batches_) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batch.image ? batch.image : whiteTexture_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, batch.glyphs ? batch.glyphs->Texture() : whiteTexture_);
    if (batch.glyphs)
      glUniform2f(glyphScale, 1.0f / static_cast<float>(batch.glyphs->AtlasWidth()),
                  1.0f / static_cast<float>(batch.glyphs->AtlasHeight()));
    glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
  }
  glActiveTexture(GL_TEXTURE0);
  // Clearing the depth buffer obeys this mask too, so it must be on again for the next frame. The
  // depth test stays off and blending on after the call.
  glDepthMask(GL_TRUE);
}

void GlUiPass::AddQuad(const Vec2 (&corner)[4], const Vec2 (&uv)[4], const Rgba& color, float mode,
                       GLuint image, const GlFontAtlas* glyphs) {
  // A quad that does not sample a unit joins whatever batch is open, so solid quads and
  // captions between images do not break the batch.
  auto fits = [](auto open, auto wanted) { return !wanted || !open || open == wanted; };
  // Only the last batch may be joined, which keeps the quads in drawing order. Image A, a caption,
  // a solid quad and image B make two batches: the first three share one, and B opens the second.
  if (batches_.empty() || !fits(batches_.back().image, image) || !fits(batches_.back().glyphs, glyphs)) {
    batches_.push_back({static_cast<GLint>(vertices_.size()), 0, image, glyphs});
  } else {
    if (image) batches_.back().image = image;
    if (glyphs) batches_.back().glyphs = glyphs;
  }
  // UI blending is premultiplied, so fading images keep clean edges.
  float r = color.r * color.a, g = color.g * color.a, b = color.b * color.a;
  // Two triangles along the diagonal from corner 0 to corner 2, so the corners must be given in
  // order around the quad.
  for (int i : {0, 1, 2, 0, 2, 3})
    vertices_.push_back({corner[i].x, corner[i].y, uv[i].x, uv[i].y, r, g, b, color.a, mode});
  batches_.back().count += 6;
}

void GlUiPass::AddImage(const UiImage& image, const std::vector<GlTexture>& textures) {
  float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (fill <= 0 || image.color.a <= 0) return;
  const ScreenQuad& c = image.corners;
  // Fill cuts from the right, and the texture coordinates below are cut by the same share, so the
  // picture is cropped rather than squeezed: 0.25 of a 200 pixel wide quad shows the picture's
  // left quarter over 50 pixels.
  Vec2 corner[4] = {c[0], c[0] + (c[1] - c[0]) * fill, c[3] + (c[2] - c[3]) * fill, c[3]};
  const Rect& r = image.uv;
  Vec2 uv[4] = {
      {r.x, r.y}, {r.x + r.width * fill, r.y}, {r.x + r.width * fill, r.y + r.height}, {r.x, r.y + r.height}};
  if (image.texture != 0 && image.texture <= textures.size())
    AddQuad(corner, uv, image.color, UI_IMAGE, textures[image.texture - 1].name, nullptr);
  else
    AddQuad(corner, uv, image.color, UI_SOLID, 0, nullptr);
}

void GlUiPass::AddText(const UiText& text) {
  const ScreenQuad& c = text.corners;
  Vec2 ex = c[1] - c[0], ey = c[3] - c[0];
  Vec2 size = text.layoutSize;
  // Without a layout size, one layout unit becomes one screen pixel.
  if (size.x <= 0 || size.y <= 0) size = {ex.Length(), ey.Length()};
  if (size.x <= 0 || size.y <= 0 || text.fontSize <= 0) return;
  // The atlas is chosen for the size the glyphs take on screen, then mapped to layout units.
  float screenScale = ey.Length() / size.y;
  // A box 20 units high shown 40 pixels high has a scale of 2, so font size 12 takes the 24 pixel
  // atlas and k becomes 0.5.
  int bucket = FontBucket(text.fontSize * screenScale);
  float k = text.fontSize / static_cast<float>(bucket);  // layout units per atlas pixel
  GlFontAtlas& regular = Font(bucket, false);

  // Line widths first, for the horizontal alignment.
  int lineCount = MeasureLines(text.runs, bucket, k);

  // The value is row * 3 + column: 5 is row 1, column 2, so middle right.
  int column = static_cast<int>(text.align) % 3;  // left, center, right
  int row = static_cast<int>(text.align) / 3;     // upper, middle, lower
  float lineHeight = regular.LineSkip() * k;
  float block = lineHeight * static_cast<float>(lineCount);
  // Layout y points up. In a box 100 high a block of 40 has its top at 100, 70 or 40 for upper,
  // middle and lower.
  float top = row == 0 ? size.y : row == 1 ? (size.y + block) * 0.5f : block;
  auto lineStart = [&](int line) {
    // The walk asks for the same line numbers that MeasureLines recorded, so the index is in range
    // as long as both get the same runs.
    float w = lineWidths_[static_cast<std::size_t>(line)];
    return column == 0 ? 0.0f : column == 1 ? (size.x - w) * 0.5f : size.x - w;
  };
  // Unrotated text at its atlas size is snapped to whole pixels so it stays crisp.
  bool snap = std::fabs(ex.y) < 1e-4f && std::fabs(ey.x) < 1e-4f && std::fabs(ex.x - size.x) < 1e-3f &&
              std::fabs(ey.y - size.y) < 1e-3f && std::fabs(k - 1.0f) < 1e-4f;
  auto toScreen = [&](float u, float v) {
    Vec2 p = c[0] + ex * (u / size.x) + ey * (v / size.y);
    return snap ? Vec2{std::round(p.x), std::round(p.y)} : p;
  };

  float baseline = top - regular.Ascent() * k;
  WalkGlyphs(
      text.runs, bucket, k, lineStart,
      [&](GlFontAtlas& font, const TextRun& run, char32_t cp, float pen) {
        const GlFontAtlas::Glyph& g = font.Get(cp);
        // An empty or fully transparent glyph adds no quad but still takes its room, because the
        // walk moves the pen.
        if (g.maxX <= g.minX || g.maxY <= g.minY || run.color.a <= 0) return;
        // Atlas pixels, normalised when drawing: the atlas may still grow during this frame.
        float u0 = static_cast<float>(g.atlasX), u1 = static_cast<float>(g.atlasX + g.maxX - g.minX);
        float vTop = static_cast<float>(g.atlasY), vBottom = static_cast<float>(g.atlasY + g.maxY - g.minY);
        float x0 = pen + static_cast<float>(g.minX) * k, x1 = pen + static_cast<float>(g.maxX) * k;
        float y0 = baseline + static_cast<float>(g.minY) * k, y1 = baseline + static_cast<float>(g.maxY) * k;
        Vec2 corner[4] = {toScreen(x0, y0), toScreen(x1, y0), toScreen(x1, y1), toScreen(x0, y1)};
        // Atlas rows run downwards while layout y runs up, so the lower corners take the larger v.
        Vec2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
        AddQuad(corner, uv, run.color, UI_GLYPH, 0, &font);
      },
      [&](float) { baseline -= lineHeight; });
}

template <class LineStart, class OnGlyph, class OnLineEnd>
void GlUiPass::WalkGlyphs(const std::vector<TextRun>& runs, int bucket, float k, LineStart&& lineStart,
                          OnGlyph&& glyph, OnLineEnd&& lineEnd) {
  GlFontAtlas& regular = Font(bucket, false);
  int line = 0;
  // The first line starts before any glyph and the last one ends after the loop, so empty text
  // counts as one line and a trailing newline adds an empty one.
  float pen = lineStart(0);
  char32_t previous = 0;
  GlFontAtlas* previousFont = nullptr;
  for (const TextRun& run : runs) {
    // Neighbouring runs of one weight get the same atlas, so a change of colour inside a word
    // keeps its kerning.
    GlFontAtlas& font = run.bold ? Font(bucket, true) : regular;
    // Kerning pairs only exist within one font.
    if (&font != previousFont) previous = 0;
    previousFont = &font;
    for (std::size_t pos = 0; pos < run.text.size();) {
      // The loop has no step of its own and relies on this call to move pos past the character.
      char32_t cp = NextCodePoint(run.text, pos);
      if (cp == U'\n') {
        lineEnd(pen);
        pen = lineStart(++line);
        previous = 0;
        continue;
      }
      // Kerning is added before the callback and the advance after it, so the callback sees the
      // glyph's final pen position.
      if (previous) pen += font.Kerning(previous, cp) * k;
      previous = cp;
      glyph(font, run, cp, pen);
      pen += font.Advance(cp) * k;
    }
  }
  lineEnd(pen);
}

int GlUiPass::MeasureLines(const std::vector<TextRun>& runs, int bucket, float k) {
  lineWidths_.clear();
  // Each line starts at 0, so the pen at its end is its width.
  WalkGlyphs(
      runs, bucket, k, [](int) { return 0.0f; }, [](GlFontAtlas&, const TextRun&, char32_t, float) {},
      [&](float width) { lineWidths_.push_back(width); });
  return static_cast<int>(lineWidths_.size());
}

Vec2 GlUiPass::MeasureText(const std::vector<TextRun>& runs, float fontSize) {
  if (fontSize <= 0) return {};
  int bucket = FontBucket(fontSize);
  float k = fontSize / static_cast<float>(bucket);
  int lines = MeasureLines(runs, bucket, k);
  // MeasureLines records at least one line, so there is an element to read even for empty runs.
  float widest = *std::max_element(lineWidths_.begin(), lineWidths_.end());
  return {widest, Font(bucket, false).LineSkip() * k * static_cast<float>(lines)};
}

}  // namespace engine
