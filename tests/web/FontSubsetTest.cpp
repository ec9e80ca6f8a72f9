// The page's fonts, cut to the game's characters, draw every kept character as the whole fonts do:
// read through stb_truetype, as the renderer reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/FontFace.h"

namespace engine {
namespace {

// Where the test page's data puts them (tests/web/CMakeLists.txt).
constexpr const char* WHOLE = "/fonts/whole/";
constexpr const char* CUT = "/fonts/cut/";

// Takes the lines that start with "U+" and parses the hexadecimal digits after it, so "U+0041"
// gives 65 and text behind the digits is ignored. Other lines are skipped. A file that cannot be
// opened gives an empty list, not an error; the size check in SetUp catches that.
std::vector<int> KeptCodePoints() {
  std::ifstream in(std::string(CUT) + "characters.txt");
  std::vector<int> kept;
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("U+", 0) == 0) kept.push_back(std::stoi(line.substr(2), nullptr, 16));
  return kept;
}

std::string Name(int codePoint) {
  char text[16];
  // Pads to at least four digits: 65 becomes "U+0041", while 0x1F600 keeps its five.
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
  return text;
}

// Copies the glyph's vertices into a vector so that stb_truetype's own array can be freed here. A
// glyph without contours, such as a space, has n == 0 and comes out as an empty vector.
std::vector<stbtt_vertex> Outline(const stbtt_fontinfo& font, int glyph) {
  stbtt_vertex* vertices = nullptr;
  int n = stbtt_GetGlyphShape(&font, glyph, &vertices);
  std::vector<stbtt_vertex> out(vertices, vertices + n);
  stbtt_FreeShape(&font, vertices);
  return out;
}

// Equal means the same vertices in the same order. The fields are compared one by one because a
// bytewise comparison would also read padding, which carries no meaning.
bool SameOutline(const std::vector<stbtt_vertex>& a, const std::vector<stbtt_vertex>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].type != b[i].type || a[i].x != b[i].x || a[i].y != b[i].y || a[i].cx != b[i].cx ||
        a[i].cy != b[i].cy)
      return false;
  return true;
}

class FontSubsetTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    whole = FontFace::Load(std::string(WHOLE) + GetParam());
    cut = FontFace::Load(std::string(CUT) + GetParam());
    kept = KeptCodePoints();
    // Printable ASCII is 95 characters (0x20 to 0x7E), so 96 entries are the fewest that pass. A
    // failed assertion here keeps the test body from running; with an empty list its loops would
    // compare nothing and succeed.
    ASSERT_GT(kept.size(), 95u) << "characters.txt holds less than printable ASCII";
  }
  const stbtt_fontinfo& W() const { return whole->Info(); }
  const stbtt_fontinfo& C() const { return cut->Info(); }

  // W() and C() return references into these objects, so both fonts have to stay loaded for the
  // whole test.
  std::shared_ptr<const FontFace> whole, cut;
  std::vector<int> kept;
};

TEST_P(FontSubsetTest, EveryKeptCharacterHasTheWholeFontsOutlineAndAdvance) {
  // In each of these arrays, index 0 is the whole font and index 1 the cut one.
  int ascent[2], descent[2], gap[2];
  stbtt_GetFontVMetrics(&W(), &ascent[0], &descent[0], &gap[0]);
  stbtt_GetFontVMetrics(&C(), &ascent[1], &descent[1], &gap[1]);
  EXPECT_EQ(ascent[0], ascent[1]);
  EXPECT_EQ(descent[0], descent[1]);
  EXPECT_EQ(gap[0], gap[1]);
  // The metrics are in font units. They mean the same size on screen only if both fonts have the
  // same number of units per em, which this scale depends on.
  EXPECT_EQ(stbtt_ScaleForMappingEmToPixels(&W(), 20), stbtt_ScaleForMappingEmToPixels(&C(), 20));
  for (int cp : kept) {
    // The two indices are never compared with each other, since a cut font may number its glyphs
    // anew. Only 0, the missing glyph, means the same in both.
    int w = stbtt_FindGlyphIndex(&W(), cp), c = stbtt_FindGlyphIndex(&C(), cp);
    if (w == 0) {
      EXPECT_EQ(c, 0) << Name(cp) << " is in the cut font but not in the whole one";
      continue;
    }
    // Ends the test at the first lost character; going on would measure the missing glyph in its
    // place.
    ASSERT_NE(c, 0) << Name(cp) << " was lost";
    int advance[2], bearing[2];
    stbtt_GetGlyphHMetrics(&W(), w, &advance[0], &bearing[0]);
    stbtt_GetGlyphHMetrics(&C(), c, &advance[1], &bearing[1]);
    EXPECT_EQ(advance[0], advance[1]) << Name(cp);
    EXPECT_EQ(bearing[0], bearing[1]) << Name(cp);
    EXPECT_TRUE(SameOutline(Outline(W(), w), Outline(C(), c))) << Name(cp) << " has another outline";
  }
}

TEST_P(FontSubsetTest, EveryPairOfKeptCharactersKernsAsInTheWholeFont) {
  int differing = 0, kerned = 0;
  for (int a : kept) {
    for (int b : kept) {
      // Order matters in kerning, so the loops visit both (a, b) and (b, a), and each character
      // with itself: 100 characters make 10,000 pairs.
      int w = stbtt_GetCodepointKernAdvance(&W(), a, b), c = stbtt_GetCodepointKernAdvance(&C(), a, b);
      kerned += w != 0;
      // The increment runs only for a pair that differs. The first five are printed, and the rest
      // are still counted for the check below.
      if (w != c && ++differing <= 5)
        ADD_FAILURE() << Name(a) << " " << Name(b) << ": " << c << " font units, " << w
                      << " in the whole font";
    }
  }
  EXPECT_EQ(differing, 0);
  // The whole font kerns "AV" and the like: a comparison of zeros would prove nothing.
  EXPECT_NE(stbtt_GetCodepointKernAdvance(&W(), 'A', 'V'), 0);
  // Guards the loop itself: enough of the pairs compared must have kerning in the whole font.
  EXPECT_GT(kerned, 100);
}

TEST_P(FontSubsetTest, ACharacterLeftOutDrawsTheWholeFontsMissingGlyphBox) {
  // The first one the whole font has beyond ASCII that the game's texts do not hold.
  int left = 0xA0;
  // Steps over characters the whole font lacks as well as kept ones. If 0xA0 is kept, the search
  // moves on to 0xA1. The bound ends it when nothing qualifies, and the assertion then fails.
  while (left < 0x3000 &&
         (stbtt_FindGlyphIndex(&W(), left) == 0 || std::count(kept.begin(), kept.end(), left)))
    ++left;
  ASSERT_LT(left, 0x3000);
  EXPECT_EQ(stbtt_FindGlyphIndex(&C(), left), 0) << Name(left) << " was kept";
  std::vector<stbtt_vertex> box = Outline(C(), 0);
  // Two empty outlines would also count as the same, so the box must have vertices.
  EXPECT_FALSE(box.empty());
  EXPECT_TRUE(SameOutline(Outline(W(), 0), box));
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontSubsetTest, testing::Values("DejaVuSans.ttf", "DejaVuSans-Bold.ttf"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // Test names may hold only letters, digits and underscores, which rules
                           // out the file names with their dots and hyphen.
                           return std::string(info.param).find("Bold") != std::string::npos ? "Bold"
                                                                                            : "Regular";
                         });

}  // namespace
}  // namespace engine
