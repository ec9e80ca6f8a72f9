/*
 * Checks where the game keeps its persistent data. Without a bridge the answer is a `tridrop`
 * folder under XDG_DATA_HOME, which the lookup also creates; with a storage bridge among the
 * engine's systems, the bridge's own answer is returned unchanged. The fixture redirects the
 * variable before each test body and puts the old value back afterwards.
 */
#include "game/save/LocalStoragePath.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/platform/StorageBridge.h"

namespace {

class FixedBridge : public engine::StorageBridge {
 public:
  std::string FilesDirectory() override { return "/data/user/0/app/files"; }
};

/// Points XDG_DATA_HOME at a scratch folder for one test.
class LocalStoragePathTest : public ::testing::Test {
 protected:
  LocalStoragePathTest() {
    if (const char* v = std::getenv("XDG_DATA_HOME")) saved = v;
    setenv("XDG_DATA_HOME", root.c_str(), 1);
  }
  ~LocalStoragePathTest() override {
    // An empty optional means the variable was not set at all, which is restored by unsetting it
    // rather than by storing an empty string.
    if (saved)
      setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(root);
  }

  // The fixture never creates this folder, so its existence shows whether the lookup did.
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("tridrop_storage_" + std::to_string(::getpid())) / "data";
  std::optional<std::string> saved;
};

}  // namespace

TEST_F(LocalStoragePathTest, TheDesktopGetsTheUsersXdgDataFolderMadeWhenMissing) {
  std::string path = LocalStoragePath::LocalStoragePath::GetPersistentDataPath();
  EXPECT_EQ(path, (root / "tridrop").string());
  EXPECT_TRUE(std::filesystem::is_directory(path));

  engine::Engine engine;  // an engine without a bridge changes nothing
  EXPECT_EQ(LocalStoragePath::LocalStoragePath::GetPersistentDataPath(), path);
}

TEST_F(LocalStoragePathTest, APlatformBridgeOnTheEngineIsAskedFirst) {
  engine::Engine engine;
  engine.AddSystem(std::make_unique<FixedBridge>());
  EXPECT_EQ(LocalStoragePath::LocalStoragePath::GetPersistentDataPath(), "/data/user/0/app/files");
  // The desktop path would have created this folder, so its absence shows that branch was skipped.
  EXPECT_FALSE(std::filesystem::exists(root));
}
