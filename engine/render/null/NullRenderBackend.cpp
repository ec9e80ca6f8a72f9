/*
 * Answers a renderer's calls without a GPU: it counts frames, takes picture sizes from PNG headers
 * and estimates text size from the number of characters. LoadTexture fills both the path cache and
 * the size list, and TextureSize reads that list by id. Entries are never removed, so an id stays
 * valid as long as the back end.
 */
#include "engine/render/null/NullRenderBackend.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "engine/core/Utf8.h"

namespace engine {

void NullRenderBackend::Draw(const RenderFrame&) { ++drawCount_; }

bool NullRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  rgba.clear();
  width = height = 0;
  lastError = "The null render back end draws no pixels.";
  return false;
}

TextureId NullRenderBackend::LoadTexture(const std::string& pngPath) {
  // A path that failed before returns 0 again from here, without setting lastError anew.
  if (auto it = byPath_.find(pngPath); it != byPath_.end()) return it->second;
  TextureId id = 0;
  std::ifstream in(pngPath, std::ios::binary);
  std::array<unsigned char, 24> head{};
  static constexpr std::array<unsigned char, 8> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!in) {
    lastError = "Failed to load texture '" + pngPath + "': cannot open the file.";
  } else if (!in.read(reinterpret_cast<char*>(head.data()), head.size()) ||
             !std::equal(SIGNATURE.begin(), SIGNATURE.end(), head.begin()) ||
             !std::equal(head.begin() + 12, head.begin() + 16, "IHDR")) {
    lastError = "Failed to load texture '" + pngPath + "': not a PNG file.";
  } else {
    // PNG stores numbers with the high byte first: 00 00 01 00 gives 256. Widening before the
    // shift keeps a top byte of 0x80 or more out of the sign bit.
    auto be32 = [&](int at) {
      return static_cast<float>((std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
                                (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]});
    };
    sizes_.push_back({be32(16), be32(20)});
    // The id is taken after the push, so the first picture gets 1 and 0 is left to mean failure.
    id = static_cast<TextureId>(sizes_.size());
  }
  // Failures are remembered too, so a missing picture costs one try, not one a frame.
  byPath_.emplace(pngPath, id);
  return id;
}

Vec2 NullRenderBackend::TextureSize(TextureId texture) const {
  if (texture == 0 || texture > sizes_.size()) return {};
  return sizes_[texture - 1];
}

Vec2 NullRenderBackend::MeasureText(const std::vector<TextRun>& runs, float fontSize) {
  int lines = 1;
  int column = 0, widest = 0;
  for (const TextRun& run : runs) {
    for (std::size_t pos = 0; pos < run.text.size();) {
      if (NextCodePoint(run.text, pos) == U'\n') {
        ++lines;
        column = 0;
      } else {
        widest = std::max(widest, ++column);
      }
    }
  }
  // "ab", a line break and "cde" at size 10 give 3 columns and 2 lines, so 18 x 23.4. Empty text
  // still has the height of one line.
  return {static_cast<float>(widest) * 0.6f * fontSize, static_cast<float>(lines) * 1.17f * fontSize};
}

}  // namespace engine
