// A scratch folder of its own per test, removed afterwards; saver settings and seams reset.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/crypto/Bytes.h"
#include "game/save/SaveSettings.h"
#include "game/save/SaveTestSeam.h"

// Base fixture for tests that touch files and the saver's process-wide settings. Both are cleaned
// before and after each test, so neither a leftover folder nor a variable set in the shell reaches
// a test body.
class SaveFolder : public ::testing::Test {
 protected:
  SaveFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test name and process id together keep tests apart even when several test processes
    // run at once.
    folder =
        std::filesystem::temp_directory_path() / ("tridrop_save_" + std::string(info->test_suite_name()) +
                                                  "_" + info->name() + "_" + std::to_string(::getpid()));
    // An interrupted run can leave a folder behind, and process ids are reused, so the folder is
    // emptied before it is created.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ClearSettings();
  }
  ~SaveFolder() override {
    Utils::SaveTestSeam::Reset();
    ClearSettings();
    std::filesystem::remove_all(folder);
  }

  static void ClearSettings() {
    unsetenv(Utils::SaveSettings::PASS_PHRASE_VARIABLE);
    unsetenv(Utils::SaveSettings::SALT_VARIABLE);
  }
  static void SetPassPhrase(const char* value) {
    setenv(Utils::SaveSettings::PASS_PHRASE_VARIABLE, value, 1);
  }
  static void SetSalt(const char* value) { setenv(Utils::SaveSettings::SALT_VARIABLE, value, 1); }

  std::string Dir() const { return folder.string(); }
  std::string PathOf(const std::string& name) const { return (folder / name).string(); }

  engine::Bytes Read(const std::string& name) const {
    std::ifstream in(folder / name, std::ios::binary);
    // The empty second iterator marks the end of the stream. A missing file gives empty bytes,
    // just like an empty one.
    return engine::Bytes(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& name, const engine::Bytes& bytes) const {
    // Replaces any existing content. The temporary stream is closed at the end of the statement,
    // so the bytes can be read back straight away.
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  /// Names of the files in the folder, sorted.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      names.push_back(e.path().filename().string());
    // Directory iteration has no specified order, so sorting makes comparisons with a fixed list
    // stable.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path folder;
  engine::CaptureLogSink log;
};
