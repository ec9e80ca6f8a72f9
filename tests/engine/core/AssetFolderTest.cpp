// Where a program finds its assets: share/tridrop above its executable, installed or in the
// build tree, the TRIDROP_ASSETS override, and the error that names where it looked.
#include "engine/core/AssetFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AssetRegistry.h"
#include "tests/support/BrowserBuild.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Checks the folder search on made-up directory trees and on the running test program, then checks
// which root an AssetRegistry settles on. Both fixtures build their files under the scratch folder
// of a shared base class. The registry tests also depend on a process-wide environment variable,
// so their fixture clears it before each test and restores it afterwards.
class AssetFolderTest : public support::ScratchFolderTest {};

// One row of the table below. The paths are relative to a root folder named after what, so that
// text must be unique or two rows would share a tree.
struct Layout {
  const char* what;
  std::vector<const char*> folders;  ///< made under the scratch folder
  const char* executableFolder;
  const char* expected;
};

TEST_F(AssetFolderTest, IsShareTridropOfTheNearestFolderAboveTheExecutableWithAShareFolder) {
  const Layout layouts[] = {
      {"a Debian game", {"usr/games", "usr/share/tridrop"}, "usr/games", "usr/share/tridrop"},
      {"a prefix with bin/", {"opt/t/bin", "opt/t/share/tridrop"}, "opt/t/bin", "opt/t/share/tridrop"},
      {"a trailing separator", {"opt/t/bin", "opt/t/share/tridrop"}, "opt/t/bin/", "opt/t/share/tridrop"},
      {"a dotted path", {"opt/t/bin", "opt/t/share/tridrop"}, "opt/t/lib/../bin", "opt/t/share/tridrop"},
      {"a test deep in the build tree",
       {"build/tests/engine/core", "build/share/tridrop"},
       "build/tests/engine/core",
       "build/share/tridrop"},
      // A prefix that lost its assets names its own place, not another install's higher up.
      {"a prefix without the assets",
       {"outer/share/tridrop", "outer/inner/bin", "outer/inner/share/doc"},
       "outer/inner/bin",
       "outer/inner/share/tridrop"},
      {"no share folder anywhere above", {"lone/bin"}, "lone/bin", "lone/share/tridrop"},
  };
  for (const Layout& l : layouts) {
    // A root per row keeps one row's share folder out of another's search. For
    // build/tests/engine/core the search passes engine and tests, which have no share, and stops
    // at build.
    const fs::path root = dir / l.what;
    for (const char* f : l.folders) fs::create_directories(root / f);
    // Paths compare element by element, so a leftover ".." or trailing separator would fail. In
    // the dotted row opt/t/lib is never created, so its ".." cannot be followed on disk.
    EXPECT_EQ(engine::AssetFolderAbove(root / l.executableFolder), root / l.expected) << l.what;
  }
}

TEST_F(AssetFolderTest, TheExecutableFolderHoldsTheRunningProgram) {
  SKIP_IN_BROWSER_BUILD("executable file");
  const fs::path folder = engine::ExecutableFolder();
  ASSERT_TRUE(folder.is_absolute()) << folder;
  // The literal is this test program's own file name; renaming the executable means changing it
  // here.
  EXPECT_TRUE(fs::is_regular_file(folder / "test_engine_core")) << folder;
}

/// Sets or clears TRIDROP_ASSETS for one test and puts back what was there.
class AssetRootTest : public support::ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    // Copied into a string because later setenv calls may invalidate the pointer. The optional
    // keeps a variable that was unset apart from one set to empty.
    if (const char* v = std::getenv("TRIDROP_ASSETS")) saved_ = v;
    unsetenv("TRIDROP_ASSETS");
  }
  void TearDown() override {
    if (saved_) {
      setenv("TRIDROP_ASSETS", saved_->c_str(), 1);
    } else {
      unsetenv("TRIDROP_ASSETS");
    }
    ScratchFolderTest::TearDown();
  }
  // Turns the outcome into text, so success and failure are both checked by comparing strings.
  static std::string RequireError(const engine::AssetRegistry& assets) {
    try {
      assets.RequireAssetRoot();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "(no error)";
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(AssetRootTest, WithoutAnOverrideTheProgramFindsTheShippedAssets) {
  // In the build tree through build/<preset>/share/tridrop, in the browser build at /assets.
  engine::AssetRegistry assets;
  EXPECT_EQ(RequireError(assets), "(no error)");
  EXPECT_TRUE(fs::is_regular_file(fs::path(assets.AssetRoot()) / "MasterData/MasterStage.json"))
      << assets.AssetRoot();
}

TEST_F(AssetRootTest, TheEnvironmentOverridesAndAnEmptyValueDoesNot) {
  // Read while SetUp's clearing still holds, so this is the root without an override.
  const std::string defaultRoot = engine::AssetRegistry().AssetRoot();
  setenv("TRIDROP_ASSETS", dir.c_str(), 1);
  EXPECT_EQ(engine::AssetRegistry().AssetRoot(), dir.string());
  // Nothing was put in the scratch folder here, so an existing folder is enough to pass.
  EXPECT_EQ(RequireError(engine::AssetRegistry()), "(no error)");
  setenv("TRIDROP_ASSETS", "", 1);
  EXPECT_EQ(engine::AssetRegistry().AssetRoot(), defaultRoot);
}

TEST_F(AssetRootTest, AMissingFolderIsAnErrorNamingItAndWhereItsNameCameFrom) {
  const std::string missing = (dir / "gone").string();
  setenv("TRIDROP_ASSETS", missing.c_str(), 1);
  engine::AssetRegistry fromEnvironment;
  EXPECT_EQ(RequireError(fromEnvironment), "no asset folder at '" + missing + "' (from TRIDROP_ASSETS)");

  // Cleared so that the missing path can only come from SetAssetRoot.
  unsetenv("TRIDROP_ASSETS");
  engine::AssetRegistry set;
  set.SetAssetRoot(missing);
  EXPECT_EQ(RequireError(set), "no asset folder at '" + missing + "' (set by the program)");
  // A file is no folder either.
  set.SetAssetRoot(Write("file", "x"));
  EXPECT_NE(RequireError(set).find("no asset folder at"), std::string::npos);
}

}  // namespace
