#include "engine/render/gl/FontFace.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {

std::shared_ptr<const FontFace> FontFace::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("Failed to open font '" + path + "': " + std::strerror(errno) + ".");
  std::shared_ptr<FontFace> face(new FontFace());
  face->path = path;
  face->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // The offset check keeps stb_truetype from reading past a file that is not a font at all.
  int offset = face->data.size() >= 12 ? stbtt_GetFontOffsetForIndex(face->data.data(), 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset))
    throw std::runtime_error("Failed to open font '" + path + "': not a TrueType font.");
  return face;
}

}  // namespace engine
