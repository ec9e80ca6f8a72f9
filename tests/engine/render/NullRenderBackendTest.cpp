/*
 * Exercises the back end that draws nothing yet still answers queries about textures and text.
 * Tiny PNG files without image data are written to a temporary directory to show that a picture's
 * size comes from its header alone. Drawing shows up in a counter, while reading pixels fails.
 * Text measurements are compared with each other, not with fixed pixel values.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/null/NullRenderBackend.h"

using namespace engine;

namespace {

// The first 24 bytes of a PNG: signature, then the IHDR chunk's length, name, width, height.
void WritePngHeader(const std::filesystem::path& path, std::uint32_t w, std::uint32_t h) {
  // The 33 bytes hold the 8-byte signature and a whole IHDR chunk: 4 for the length, 4 for the
  // name, 13 of data and 4 for the checksum. Bytes not listed here or filled below stay zero.
  unsigned char bytes[33] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (int i = 0; i < 4; ++i) {
    // PNG stores numbers with the highest byte first: 300 becomes 0, 0, 1, 44.
    bytes[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
    bytes[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
  }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

}  // namespace

TEST(NullRenderBackendTest, LoadsEachPathOnceAndFailsOnMissingOrNonPngFiles) {
  auto dir = std::filesystem::temp_directory_path() / ("null_render_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  WritePngHeader(dir / "a.png", 300, 120);
  WritePngHeader(dir / "b.png", 16, 16);
  std::ofstream(dir / "text.png") << "not a picture at all, just text";

  NullRenderBackend backend;
  TextureId a = backend.LoadTexture((dir / "a.png").string());
  TextureId b = backend.LoadTexture((dir / "b.png").string());
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(backend.LoadTexture((dir / "a.png").string()), a);
  EXPECT_EQ(backend.TextureSize(a), (Vec2{300, 120}));
  EXPECT_EQ(backend.TextureSize(0), (Vec2{}));

  EXPECT_EQ(backend.LoadTexture((dir / "missing.png").string()), 0u);
  EXPECT_NE(backend.LastError().find("missing.png"), std::string::npos);
  EXPECT_EQ(backend.LoadTexture((dir / "text.png").string()), 0u);
  EXPECT_NE(backend.LastError().find("not a PNG"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(NullRenderBackendTest, DrawsNothingAndHasNoPixelsToRead) {
  NullRenderBackend backend;
  RenderFrame frame;
  frame.width = 8;
  frame.height = 8;
  backend.Draw(frame);
  // Filled beforehand, so the check below proves that a failed read empties the buffer.
  std::vector<std::uint8_t> rgba{1, 2, 3};
  int w = 5, h = 5;
  EXPECT_FALSE(backend.ReadPixels(rgba, w, h));
  EXPECT_TRUE(rgba.empty());
  EXPECT_EQ(backend.DrawCount(), 1);
}

TEST(NullRenderBackendTest, MeasuresTheWidestLineAndCountsLinesAcrossRuns) {
  NullRenderBackend backend;
  Vec2 one = backend.MeasureText({{"abcd", {}}}, 20);
  Vec2 split = backend.MeasureText({{"ab", {}}, {"cd\nx", {}}}, 20);
  EXPECT_FLOAT_EQ(split.x, one.x);  // runs continue the line they start on
  EXPECT_FLOAT_EQ(split.y, one.y * 2);
  // Multi-byte characters count once.
  EXPECT_FLOAT_EQ(backend.MeasureText({{"\xC3\xA9\xC3\xA9", {}}}, 20).x,
                  backend.MeasureText({{"ee", {}}}, 20).x);
}
