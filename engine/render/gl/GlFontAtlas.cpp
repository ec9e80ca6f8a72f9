#include "engine/render/gl/GlFontAtlas.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace engine {

GlFontAtlas::GlFontAtlas(const std::string& fontPath, int pixelSize_) : pixelSize(pixelSize_) {
  font = TTF_OpenFont(fontPath.c_str(), pixelSize);
  if (!font) throw std::runtime_error("Failed to open font '" + fontPath + "': " + TTF_GetError() + ".");
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  TTF_SetFontKerning(font, 1);
  ascent = static_cast<float>(TTF_FontAscent(font));
  lineSkip = static_cast<float>(TTF_FontLineSkip(font));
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

GlFontAtlas::~GlFontAtlas() {
  glDeleteTextures(1, &texture);
  TTF_CloseFont(font);
}

float GlFontAtlas::Advance(char32_t codePoint) {
  if (auto it = glyphs.find(codePoint); it != glyphs.end()) return it->second.advance;
  if (auto it = advances.find(codePoint); it != advances.end()) return it->second;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance);
  return advances[codePoint] = static_cast<float>(advance);
}

float GlFontAtlas::Kerning(char32_t previous, char32_t codePoint) {
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, codePoint));
}

const GlFontAtlas::Glyph& GlFontAtlas::Get(char32_t codePoint) {
  if (auto it = glyphs.find(codePoint); it != glyphs.end()) return it->second;
  Glyph glyph;
  int advance = 0;
  TTF_GlyphMetrics32(font, codePoint, &glyph.minX, &glyph.maxX, &glyph.minY, &glyph.maxY, &advance);
  glyph.advance = static_cast<float>(advance);
  if (glyph.maxX > glyph.minX && glyph.maxY > glyph.minY) {
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    if (surface) {
      // The glyph surface puts the pen at x = max(0, -minX) and the baseline `ascent` rows below
      // a top that is raised when the glyph reaches above the ascent.
      int fromX = std::max(0, -glyph.minX) + glyph.minX;
      int fromY = std::max(0, glyph.maxY - TTF_FontAscent(font)) + TTF_FontAscent(font) - glyph.maxY;
      Place(glyph, surface, fromX, fromY);
      SDL_FreeSurface(surface);
    } else {
      glyph.maxX = glyph.minX;  // nothing to draw; keep the advance
    }
  }
  return glyphs[codePoint] = glyph;
}

void GlFontAtlas::Place(Glyph& glyph, const SDL_Surface* surface, int fromX, int fromY) {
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
  // Blended glyphs are ARGB8888: keep the alpha only, the colour comes from the text run.
  for (int y = 0; y < h; ++y) {
    int sy = fromY + y;
    std::uint8_t* row = &pixels[static_cast<std::size_t>(shelfY + y) * atlasWidth + shelfX];
    if (sy < 0 || sy >= surface->h) {
      std::memset(row, 0, static_cast<std::size_t>(w));
      continue;
    }
    auto src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                      static_cast<std::ptrdiff_t>(sy) * surface->pitch);
    for (int x = 0; x < w; ++x) {
      int sx = fromX + x;
      row[x] = sx >= 0 && sx < surface->w ? static_cast<std::uint8_t>(src[sx] >> 24) : 0;
    }
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, atlasWidth);
  glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX, shelfY, w, h, GL_RED, GL_UNSIGNED_BYTE,
                  &pixels[static_cast<std::size_t>(shelfY) * atlasWidth + shelfX]);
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
