// The game as `cmake --install` lays it out: moved elsewhere it still runs from its own assets,
// and the prefix holds what a desktop and a distribution expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, which the PNG header and the search through the
// executable need. A file that cannot be opened reads as an empty string, so a check that looks
// for some text then fails by itself.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The quotes keep a path with spaces one argument of the command. The game's message about a
// missing asset folder is compared with the same form.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

/// Installs the build into a scratch prefix, then moves the prefix, as a user copying an
/// installed tree elsewhere would; `prefix` is where it ends up.
class InstallTest : public support::ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    const fs::path staged = dir / "staged";
    const ProgramRun install = RunProgram(std::string(CMAKE_PROGRAM) + " --install " +
                                          Quoted(TRIDROP_BUILD_DIR) + " --prefix " + Quoted(staged));
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
    // half-installed prefix.
    ASSERT_EQ(install.status, 0) << install.out;
    fs::rename(staged, dir / "moved");
    // canonical needs an existing path, hence after the rename. It resolves symbolic links, so the
    // prefix can be compared with the path the game prints.
    prefix = fs::canonical(dir / "moved");
  }

  /// Runs the moved game without the development override.
  ProgramRun RunGame(const std::string& args) const {
    return RunProgram("env -u TRIDROP_ASSETS " + Quoted(prefix / TRIDROP_BINDIR / "tridrop") + " " + args);
  }

  // The install folders have to be relative: `/` on a path drops its left side when the right side
  // is absolute, and the check would then look outside the moved prefix.
  fs::path Data(const std::string& relative) const { return prefix / TRIDROP_DATADIR / relative; }

  fs::path prefix;
};

TEST_F(InstallTest, AMovedPrefixRunsFromItsOwnAssetsAndSaysWhereTheyShouldBeWhenGone) {
  ProgramRun run = RunGame("--headless --frames 10");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("I <color=yellow>->InitializeScene</color>\n"), std::string::npos) << run.out;
  // Strict on purpose of the search: a capital E followed by a space anywhere in the output fails
  // the test, not just at the start of a line.
  EXPECT_EQ(run.out.find("E "), std::string::npos) << run.out;

  // The good run has to come first, as the folder is not put back afterwards.
  fs::rename(Data("tridrop"), Data("tridrop-away"));
  ProgramRun gone = RunGame("--headless --frames 10");
  EXPECT_EQ(gone.status, 2) << gone.out;
  // The whole output is compared, so one more line of log before or after the message fails too.
  EXPECT_EQ(gone.out, "tridrop: no asset folder at " + Quoted(Data("tridrop")) +
                          " (share/tridrop above the executable; TRIDROP_ASSETS names another)\n");
}

/// Width and height from a PNG's header; 0 x 0 for anything else.
std::pair<std::uint32_t, std::uint32_t> PngSize(const fs::path& path) {
  const std::string bytes = ReadText(path);
  // 24 bytes are the 8 of the signature, 4 of the chunk length, 4 of "IHDR" and 4 each for width
  // and height. Checking the size first keeps the reads up to byte 23 inside the string.
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return {0, 0};
  // PNG stores its numbers with the highest byte first: 00 00 02 00 gives 2 * 256 = 512. Without
  // the cast to unsigned char, a byte of 0x80 or more could turn negative and set all the higher
  // bits.
  auto be32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {be32(16), be32(20)};
}

TEST_F(InstallTest, ThePrefixHasTheDesktopEntryIconsMetainfoManPageLicenceAndNotices) {
  const fs::path desktop = Data("applications/tridrop.desktop");
  ProgramRun validDesktop = RunProgram("desktop-file-validate " + Quoted(desktop));
  EXPECT_EQ(validDesktop.status, 0) << validDesktop.out;
  // Status 0 is not enough here: a remark the validator prints without failing breaks the test as
  // well.
  EXPECT_EQ(validDesktop.out, "");
  const std::string entry = ReadText(desktop);
  // The newline in front ties each key to the start of its line, so "TryExec=tridrop" would not
  // count as Exec. Categories has no newline behind it because more categories may follow.
  for (const char* line : {"\nExec=tridrop\n", "\nIcon=tridrop\n", "\nCategories=Game;"})
    EXPECT_NE(entry.find(line), std::string::npos) << line << "\n" << entry;

  // Each icon must really have the size its folder names. A missing file reads as 0 x 0 and fails
  // the same way.
  for (std::uint32_t size : {16u, 24u, 32u, 48u, 64u, 128u, 256u, 512u}) {
    const std::string box = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(PngSize(Data("icons/hicolor/" + box + "/apps/tridrop.png")), std::make_pair(size, size)) << box;
  }

  const fs::path metainfo = Data("metainfo/org.tridrop.tridrop.metainfo.xml");
  ProgramRun validMetainfo = RunProgram("appstreamcli validate --no-net " + Quoted(metainfo));
  EXPECT_EQ(validMetainfo.status, 0) << validMetainfo.out;
  EXPECT_NE(ReadText(metainfo).find("<launchable type=\"desktop-id\">tridrop.desktop</launchable>"),
            std::string::npos);

  // The man page documents every option that --help lists.
  const std::string man = ReadText(prefix / TRIDROP_MANDIR / "man6/tridrop.6");
  // rfind with position 0 tries only the start of the text, so this asks whether the page begins
  // with the title line.
  EXPECT_EQ(man.rfind(".TH TRIDROP 6 ", 0), 0u) << man.substr(0, 80);
  EXPECT_NE(man.find("\"tridrop " TRIDROP_VERSION "\""), std::string::npos);
  const std::string help = RunGame("--help").out;
  std::set<std::string> options;
  // The second group is the option itself. It must follow a line start, a space or a comma, so
  // "-h, --help" gives both options while the hyphen inside a word like "built-in" gives none.
  const std::regex option("(^|[ ,])(--?[a-z][a-z-]*)");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
    options.insert((*it)[2]);
  // Guards the loop below, which would pass without checking anything if the pattern found no
  // options.
  for (const char* known : {"--headless", "--frames", "--help", "--version"})
    EXPECT_EQ(options.count(known), 1u) << known << " not read from --help:\n" << help;
  for (std::string o : options) {
    std::string roff;
    // The man page source writes a literal hyphen as \-, so "--frames" is looked up as
    // "\-\-frames".
    for (char c : o) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(man.find(roff), std::string::npos) << o << " is in --help but not in the man page";
  }

  const fs::path doc = prefix / TRIDROP_DOCDIR;
  EXPECT_NE(ReadText(doc / "LICENSE").find("MIT License"), std::string::npos);
  const std::string notices = ReadText(doc / "THIRD-PARTY-NOTICES");
  for (const char* work :
       {"Bullet", "SDL2", "SDL2_mixer", "OpenSSL", "Mbed TLS", "nlohmann-json", "stb", "DejaVu"})
    EXPECT_NE(notices.find(work), std::string::npos) << work;
}

TEST_F(InstallTest, TheInstalledGameHoldsNoPathOfTheTreeItWasBuiltIn) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a sanitized build keeps its source paths for its reports; a release build must not";
#endif
  // Debug information names the sources, as it does in any build: only the program's own
  // bytes must not (a compiled-in asset folder would be one).
  const fs::path stripped = dir / "tridrop-stripped";
  // objcopy writes to a second file, so the installed program stays as it was.
  ProgramRun strip = RunProgram("objcopy --strip-debug " + Quoted(prefix / TRIDROP_BINDIR / "tridrop") + " " +
                                Quoted(stripped));
  ASSERT_EQ(strip.status, 0) << strip.out;
  const std::string bytes = ReadText(stripped);
  // An empty or cut-off file would hold no path either and pass the search below, so the size is
  // checked first.
  ASSERT_GT(bytes.size(), 100000u);
  for (const char* tree : {TRIDROP_SOURCE_DIR, TRIDROP_BUILD_DIR})
    EXPECT_EQ(bytes.find(tree), std::string::npos) << tree;
}

// Needs no installed prefix and so no fixture: it reads the two files straight from the source
// tree.
TEST(PackagingVersionTest, TheChangelogAndMetainfoNameTheProjectsVersion) {
  const fs::path source = TRIDROP_SOURCE_DIR;
  std::istringstream changelog(ReadText(source / "debian/changelog"));
  std::string first;
  std::getline(changelog, first);
  // The closing parenthesis is part of the match, so the top entry must carry exactly the
  // project's version, with no suffix.
  EXPECT_EQ(first.rfind("tridrop (" TRIDROP_VERSION ") ", 0), 0u) << first;
  const std::string metainfo = ReadText(source / "packaging/org.tridrop.tridrop.metainfo.xml");
  // The space keeps "<releases>" from matching, so this finds the first release entry.
  const std::size_t release = metainfo.find("<release ");
  // Has to be fatal: substr throws when it is given npos as its start.
  ASSERT_NE(release, std::string::npos);
  const std::string expected = "<release version=\"" TRIDROP_VERSION "\"";
  EXPECT_EQ(metainfo.substr(release, expected.size()), expected);
}

}  // namespace
