// Whole-file reading with a size limit: the kind of file or its size never decides how much
// memory a reader takes.
#include "engine/core/ReadFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/BrowserBuild.h"
#include "tests/support/FifoWatchdog.h"
#include "tests/support/ScratchFolder.h"

namespace {

class ReadFileTest : public support::ScratchFolderTest {
 protected:
  // Turns a refusal into its message, so a test can compare text. Another type of exception is not
  // caught and fails the test.
  static std::string Error(const std::string& path, std::size_t limit) {
    try {
      engine::ReadFile(path, limit);
    } catch (const engine::FileReadError& e) {
      return e.what();
    }
    return "(no error)";
  }
};

TEST_F(ReadFileTest, ReadsEveryByteUpToTheLimit) {
  // A NUL at the start and a 0xFF at the end would expose a reader that stops at either. The limit
  // passed below equals the size, so it is inclusive.
  std::string bytes(200000, 'x');
  bytes[0] = '\0';
  bytes.back() = '\xff';
  EXPECT_EQ(engine::ReadFile(Write("exact", bytes), bytes.size()), bytes);
  EXPECT_EQ(engine::ReadFile(Write("empty", ""), 0), "");
}

TEST_F(ReadFileTest, RefusesWhatItCannotOrMustNotRead) {
  // Eleven bytes against a limit of ten: one byte over is enough to be refused.
  EXPECT_EQ(Error(Write("big", std::string(11, 'x')), 10), "it is larger than 10 bytes");
  EXPECT_EQ(Error(Write("big2", std::string(3 * 1024 * 1024, 'x')), 2 * 1024 * 1024),
            "it is larger than 2 MiB");
  EXPECT_EQ(Error(dir.string(), 100), "it is a directory");
  EXPECT_EQ(Error((dir / "missing").string(), 100), "cannot open the file (No such file or directory)");
}

// Devices and FIFOs are refused before they are opened for reading: /dev/zero would be read
// without end, and opening a FIFO waits for a writer that may never come.
TEST_F(ReadFileTest, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
  SKIP_IN_BROWSER_BUILD("/dev/zero, FIFOs and threads");
  support::FifoWatchdog fifo((dir / "fifo").string());
  ASSERT_TRUE(fifo.Made());
  const std::pair<std::string, std::string> cases[] = {
      {"/dev/zero", "it is a device, not a regular file"},
      {"/dev/null", "it is a device, not a regular file"},
      {fifo.Path(), "it is a FIFO, not a regular file"},
  };
  for (const auto& [path, why] : cases) {
    EXPECT_EQ(Error(path, 1024 * 1024), why) << path;
  }
  EXPECT_FALSE(fifo.Fired()) << "the read waited on the FIFO";
}

TEST_F(ReadFileTest, AMissingFileIsCreatedEmptyOnlyWhenAsked) {
  const std::string path = (dir / "new").string();
  EXPECT_EQ(Error(path, 10), "cannot open the file (No such file or directory)");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(engine::ReadFile(path, 10, engine::IfMissing::CreateEmpty), "");
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
  Write("new", "abc");
  EXPECT_EQ(engine::ReadFileBytes(path, 10, engine::IfMissing::CreateEmpty),
            (std::vector<std::uint8_t>{'a', 'b', 'c'}));
}

}  // namespace
