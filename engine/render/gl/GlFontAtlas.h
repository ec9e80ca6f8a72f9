// One font at one pixel size: glyph metrics and a single-channel atlas texture that grows as
// new code points are first drawn.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/FontFace.h"

namespace engine {

class GlFontAtlas {
 public:
  struct Glyph {
    float advance = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;  ///< bitmap box from the pen, y up from baseline
    int atlasX = 0, atlasY = 0;                  ///< top-left of the bitmap in the atlas
  };

  /// `pixelSize` is the em size in pixels (the size a 72 dpi point size gives).
  GlFontAtlas(std::shared_ptr<const FontFace> face, int pixelSize);
  ~GlFontAtlas();
  GlFontAtlas(const GlFontAtlas&) = delete;
  GlFontAtlas& operator=(const GlFontAtlas&) = delete;

  /// Metrics of a code point; rasterises it into the atlas on first use.
  const Glyph& Get(char32_t codePoint);
  /// Metrics only, without touching the atlas (safe without drawing).
  float Advance(char32_t codePoint);
  /// Whole pixels added between the two code points.
  float Kerning(char32_t previous, char32_t codePoint);

  int PixelSize() const { return pixelSize; }
  float Ascent() const { return ascent; }
  float LineSkip() const { return lineSkip; }
  GLuint Texture() const { return texture; }
  int AtlasWidth() const { return atlasWidth; }
  int AtlasHeight() const { return atlasHeight; }

 private:
  void Place(Glyph& glyph, int glyphIndex);
  void Grow();

  std::shared_ptr<const FontFace> face;
  int pixelSize;
  float scale = 0;  ///< pixels per font unit
  float ascent = 0, lineSkip = 0;
  std::unordered_map<char32_t, Glyph> glyphs;
  std::unordered_map<char32_t, float> advances;
  std::unordered_map<std::uint64_t, float> kernings;  ///< by previous << 32 | code point
  std::vector<std::uint8_t> pixels;  ///< CPU copy, so growing re-uploads without reading back
  int atlasWidth = 0, atlasHeight = 0;
  int shelfX = 1, shelfY = 1, shelfHeight = 0;  ///< the shelf packer's cursor (1 px gutters)
  GLuint texture = 0;
};

}  // namespace engine
