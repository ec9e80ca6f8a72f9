// One font at one pixel size: glyph metrics and a single-channel atlas texture that grows as
// new code points are first drawn.
#pragma once

#include <GLES3/gl3.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GlFontAtlas {
 public:
  struct Glyph {
    float advance = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;  ///< bitmap box from the pen, y up from baseline
    int atlasX = 0, atlasY = 0;                  ///< top-left of the bitmap in the atlas
  };

  /// Throws when the font cannot be opened.
  GlFontAtlas(const std::string& fontPath, int pixelSize);
  ~GlFontAtlas();
  GlFontAtlas(const GlFontAtlas&) = delete;
  GlFontAtlas& operator=(const GlFontAtlas&) = delete;

  /// Metrics of a code point; rasterises it into the atlas on first use.
  const Glyph& Get(char32_t codePoint);
  /// Metrics only, without touching the atlas (safe without drawing).
  float Advance(char32_t codePoint);
  float Kerning(char32_t previous, char32_t codePoint);

  int PixelSize() const { return pixelSize; }
  float Ascent() const { return ascent; }
  float LineSkip() const { return lineSkip; }
  GLuint Texture() const { return texture; }
  int AtlasWidth() const { return atlasWidth; }
  int AtlasHeight() const { return atlasHeight; }

 private:
  void Place(Glyph& glyph, const SDL_Surface* surface, int fromX, int fromY);
  void Grow();

  TTF_Font* font = nullptr;
  int pixelSize;
  float ascent = 0, lineSkip = 0;
  std::unordered_map<char32_t, Glyph> glyphs;
  std::unordered_map<char32_t, float> advances;
  std::vector<std::uint8_t> pixels;  ///< CPU copy, so growing re-uploads without reading back
  int atlasWidth = 0, atlasHeight = 0;
  int shelfX = 1, shelfY = 1, shelfHeight = 0;  ///< the shelf packer's cursor (1 px gutters)
  GLuint texture = 0;
};

}  // namespace engine
