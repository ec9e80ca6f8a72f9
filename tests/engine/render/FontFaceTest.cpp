// Reading font files for the glyph atlases: good fonts load, anything else fails naming the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/render/gl/FontFace.h"

using namespace engine;

namespace {

constexpr const char* REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(FontFaceTest, ASystemFontLoadsWithItsGlyphs) {
  auto face = FontFace::Load(REGULAR);
  EXPECT_EQ(face->Path(), REGULAR);
  // stb_truetype answers 0 for a code point the font does not map, so another index means the
  // character map was found and holds the letter.
  EXPECT_NE(stbtt_FindGlyphIndex(&face->Info(), 'A'), 0);
  EXPECT_EQ(stbtt_FindGlyphIndex(&face->Info(), 0x10FFFD), 0) << "a private code point has no glyph";
}

TEST(FontFaceTest, FilesThatAreNoFontFailNamingTheFileAndWhy) {
  // The process id keeps two test runs on one machine out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("font_face_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string empty = (dir / "empty.ttf").string(), text = (dir / "text.ttf").string();
  std::ofstream(empty).close();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load reads it.
  std::ofstream(text) << "this is a text file, not a font at all\n";
  const std::pair<std::string, std::string> cases[] = {
      {(dir / "missing.ttf").string(), "No such file"},
      {empty, "not a TrueType font"},
      {text, "not a TrueType font"},
  };
  for (const auto& [path, why] : cases) {
    try {
      FontFace::Load(path);
      // ADD_FAILURE records the failure without throwing or returning, so the remaining cases
      // still run and the directory is still removed.
      ADD_FAILURE() << path << " loaded";
    } catch (const std::runtime_error& e) {
      std::string message = e.what();
      EXPECT_NE(message.find("Failed to open font '" + path + "'"), std::string::npos) << message;
      EXPECT_NE(message.find(why), std::string::npos) << message;
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
