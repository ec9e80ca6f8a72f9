// A TrueType font file held in memory, read once and shared by the glyph atlases of every size.
#pragma once

#include <stb/stb_truetype.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class FontFace {
 public:
  /// Reads and parses the file; throws "Failed to open font '<path>': <why>." when it cannot.
  static std::shared_ptr<const FontFace> Load(const std::string& path);

  const stbtt_fontinfo& Info() const { return info; }
  const std::string& Path() const { return path; }

  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

 private:
  FontFace() = default;

  std::string path;
  std::vector<unsigned char> data;  ///< the whole file: stb_truetype reads glyphs from it in place
  stbtt_fontinfo info{};
};

}  // namespace engine
