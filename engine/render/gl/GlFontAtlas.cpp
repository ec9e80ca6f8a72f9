#include "engine/render/gl/GlFontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Glyphs are laid out on whole pixels, as a hinting rasteriser lays them out, so captions keep
// the same widths and stay crisp where they are drawn at their atlas size. The small slack keeps
// values that are whole in font units from rounding up by float error.
float RoundHalfUp(float pixels) { return std::floor(pixels + 0.5f + 1e-4f); }
float Ceil(float pixels) { return std::ceil(pixels - 1e-3f); }

}  // namespace

GlFontAtlas::GlFontAtlas(std::shared_ptr<const FontFace> face_, int pixelSize_)
    : face(std::move(face_)), pixelSize(pixelSize_) {
  const stbtt_fontinfo& info = face->Info();
  scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
  int fontAscent = 0, fontDescent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &fontAscent, &fontDescent, &lineGap);
  // The line box rounds up: the ascent and the whole line each to the next pixel.
  ascent = Ceil(static_cast<float>(fontAscent) * scale);
  lineSkip = Ceil(static_cast<float>(fontAscent - fontDescent + lineGap) * scale);
  // Room for the printable ASCII set at this size, so most texts never grow the atlas.
  atlasWidth = pixelSize <= 24 ? 256 : pixelSize <= 64 ? 512 : 1024;
  atlasHeight = atlasWidth;
  pixels.assign(static_cast<std::size_t>(atlasWidth) * atlasHeight, 0);
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasWidth, atlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlFontAtlas::~GlFontAtlas() { glDeleteTextures(1, &texture); }

float GlFontAtlas::Advance(char32_t codePoint) {
  if (auto it = glyphs.find(codePoint); it != glyphs.end()) return it->second.advance;
  if (auto it = advances.find(codePoint); it != advances.end()) return it->second;
  const stbtt_fontinfo& info = face->Info();
  int advance = 0, leftBearing = 0;
  stbtt_GetGlyphHMetrics(&info, stbtt_FindGlyphIndex(&info, static_cast<int>(codePoint)), &advance,
                         &leftBearing);
  return advances[codePoint] = RoundHalfUp(static_cast<float>(advance) * scale);
}

float GlFontAtlas::Kerning(char32_t previous, char32_t codePoint) {
  // Kerning pairs are looked up in the font's tables on every layout; cache them per pair.
  std::uint64_t key = static_cast<std::uint64_t>(previous) << 32 | codePoint;
  if (auto it = kernings.find(key); it != kernings.end()) return it->second;
  const stbtt_fontinfo& info = face->Info();
  int units = stbtt_GetCodepointKernAdvance(&info, static_cast<int>(previous), static_cast<int>(codePoint));
  return kernings[key] = std::round(static_cast<float>(units) * scale);
}

const GlFontAtlas::Glyph& GlFontAtlas::Get(char32_t codePoint) {
  if (auto it = glyphs.find(codePoint); it != glyphs.end()) return it->second;
  Glyph glyph;
  glyph.advance = Advance(codePoint);
  const stbtt_fontinfo& info = face->Info();
  int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codePoint));
  // stb_truetype's box has y down from the baseline; ours has y up.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (!stbtt_IsGlyphEmpty(&info, index))
    stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
  glyph.minX = x0;
  glyph.maxX = x1;
  glyph.minY = -y1;
  glyph.maxY = -y0;
  if (glyph.maxX > glyph.minX && glyph.maxY > glyph.minY) Place(glyph, index);
  return glyphs[codePoint] = glyph;
}

void GlFontAtlas::Place(Glyph& glyph, int glyphIndex) {
  int w = glyph.maxX - glyph.minX, h = glyph.maxY - glyph.minY;
  if (w + 2 > atlasWidth) {
    glyph.maxX = glyph.minX;
    return;
  }
  if (shelfX + w + 1 > atlasWidth) {
    shelfX = 1;
    shelfY += shelfHeight + 1;
    shelfHeight = 0;
  }
  // Past the cap a glyph is skipped (its advance stays) rather than making a texture the
  // driver may refuse; the game's texts come nowhere near it.
  constexpr int MAX_ATLAS_HEIGHT = 4096;
  while (shelfY + h + 1 > atlasHeight) {
    if (atlasHeight * 2 > MAX_ATLAS_HEIGHT) {
      glyph.maxX = glyph.minX;
      return;
    }
    Grow();
  }
  glyph.atlasX = shelfX;
  glyph.atlasY = shelfY;
  // Coverage straight into the atlas, top row first: the colour comes from the text run.
  std::uint8_t* origin = &pixels[static_cast<std::size_t>(shelfY) * atlasWidth + shelfX];
  stbtt_MakeGlyphBitmap(&face->Info(), origin, w, h, atlasWidth, scale, scale, glyphIndex);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, atlasWidth);
  glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX, shelfY, w, h, GL_RED, GL_UNSIGNED_BYTE, origin);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  shelfX += w + 1;
  shelfHeight = std::max(shelfHeight, h);
}

void GlFontAtlas::Grow() {
  atlasHeight *= 2;
  pixels.resize(static_cast<std::size_t>(atlasWidth) * atlasHeight, 0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasWidth, atlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
}

}  // namespace engine
