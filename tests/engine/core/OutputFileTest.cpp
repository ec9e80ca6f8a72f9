// Files written for the user: a regular file or /dev/null, and nothing else, without waiting.
#include "engine/core/OutputFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/BrowserBuild.h"
#include "tests/support/FifoWatchdog.h"
#include "tests/support/ScratchFolder.h"

namespace {

class OutputFileTest : public support::ScratchFolderTest {
 protected:
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened also reads as
  // "", so an empty result does not prove that it exists.
  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Returns "" when the file opens. Opening creates or empties the file, so this is meant for
  // paths expected to be refused.
  static std::string OpenError(const std::string& path) {
    try {
      engine::OutputFile file(path);
    } catch (const engine::FileWriteError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(OutputFileTest, WritesANewFileOrEmptiesAnOldOne) {
  const std::string path = Write("old.txt", "old and longer");
  engine::OutputFile file(path);
  EXPECT_EQ(Read(path), "") << "emptied when opened";
  file.Write("new");
  file.Write("");
  file.Write(" text");
  file.Close();
  EXPECT_EQ(Read(path), "new text");

  const std::string fresh = (dir / "fresh.txt").string();
  // The temporary dies at the end of this statement, so its text must reach the disk without a
  // call to Close.
  engine::OutputFile(fresh).Write("x");
  EXPECT_EQ(Read(fresh), "x");
}

// The check before a run: what the run would refuse is found, and nothing on disk changes.
TEST_F(OutputFileTest, CheckAndOpenRefuseTheSameAndTheCheckChangesNothing) {
  SKIP_IN_BROWSER_BUILD("FIFOs, devices and threads");
  support::FifoWatchdog fifo((dir / "fifo").string());
  ASSERT_TRUE(fifo.Made());
  const std::string kept = Write("kept.txt", "keep me");
  const std::string missing = (dir / "missing.txt").string();
  // Each path is paired with the reason for refusing it; an empty reason means it is accepted.
  const std::pair<std::string, std::string> cases[] = {
      {kept, ""},
      {missing, ""},
      {"/dev/null", ""},
      {dir.string(), "it is a directory"},
      {fifo.Path(), "it is a FIFO, not a regular file"},
      {"/dev/zero", "it is a device, not a regular file"},
      {(dir / "no" / "such.txt").string(), "No such file or directory"},
  };
  for (const auto& [path, why] : cases) {
    EXPECT_EQ(engine::OutputFile::Check(path), why) << path;
    EXPECT_EQ(Read(kept), "keep me");
    EXPECT_FALSE(std::filesystem::exists(missing)) << "made by the check and left";
    if (!why.empty()) {
      // Accepted paths are not opened here: opening kept.txt would empty it and opening
      // missing.txt would create it, and the two checks above would then fail in the next round.
      EXPECT_EQ(OpenError(path), why) << path;
    }
  }
  EXPECT_FALSE(fifo.Fired()) << "waited on the FIFO";
  engine::OutputFile null("/dev/null");
  null.Write("thrown away");
  null.Close();
}

}  // namespace
