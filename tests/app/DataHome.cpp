// Every run of the game from these tests sees an empty data folder of this test process's own
// (XDG_DATA_HOME), never the player's: a suite run twice behaves as it did the first time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class DataHome : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::filesystem::absolute(::testing::TempDir()) / ("tridrop_home_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    setenv("XDG_DATA_HOME", folder_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

 private:
  std::filesystem::path folder_;
};

const ::testing::Environment* const dataHome = ::testing::AddGlobalTestEnvironment(new DataHome);

}  // namespace
