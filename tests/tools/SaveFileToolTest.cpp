// save_file run as a person would: files it writes load in the game, saves the game writes
// print, and each failure is one line with a status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/master/Serialization.h"
#include "game/save/JsonSaver.h"
#include "game/save/SaveCipher.h"
#include "game/save/SaveSettings.h"
#include "tests/support/FifoWatchdog.h"

namespace {

// Runs the save file tool through the shell and compares it with the game's own saver in both
// directions: a file the tool encodes is loaded by JsonSaver, and one JsonSaver writes is decoded
// by the tool. Further tests change the passphrase and salt through the environment, and feed the
// tool damaged, endless or too deeply nested input. Each test works in its own folder, and input
// for encode goes through a file there that the shell redirects to standard input.
struct ToolRun {
  int status = -1;
  std::string out;  // standard output and standard error together
};

ToolRun SaveFile(const std::string& args, const std::string& env = "") {
  // Both settings are removed first and `env` is applied after, so values from the developer's
  // shell cannot change the key. The arguments reach the shell as written, which is what lets a "
  // < file" in them redirect standard input.
  std::string cmd = "env -u TRIDROP_SAVE_PASSPHRASE -u TRIDROP_SAVE_SALT " + env + " " SAVE_FILE_BINARY " " +
                    args + " 2>&1";
  ToolRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  int rc = pclose(p);
  // A run that did not exit normally keeps -1, as does one that popen could not start; no test
  // expects that status.
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return r;
}

// Counts line ends, so a last line without one is not counted.
int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

struct Stage {
  int id = 0;
  std::vector<int> scores;
};
// The macro defines the JSON conversions as free functions, which are found by the type's
// namespace, so it has to stand in the same one as the struct. A key missing from the JSON takes
// the default-constructed value.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Stage, id, scores)

struct Saved {
  std::string name;
  Stage stage;
  // Stored as two parallel lists: {"x": 7} becomes "keys":["x"] and "values":[7].
  Serialization<std::string, int> counts;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Saved, name, stage, counts)

class SaveFileToolTest : public ::testing::Test {
 protected:
  SaveFileToolTest() {
    // A process id can come round again, so a folder left by an earlier run that was killed is
    // emptied first. `dir` already has its value here, as member initializers run before this
    // body.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~SaveFileToolTest() override { std::filesystem::remove_all(dir); }

  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // Writes the text to in.json and returns the redirection to append to the arguments. The
  // temporary stream closes at the end of its statement, so the file is complete before the tool
  // starts. A second call overwrites the first one's text: run the tool before calling again.
  std::string Input(const std::string& text) const {
    std::ofstream(dir / "in.json") << text;
    return " < " + Path("in.json");
  }

  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("tridrop_save_file_" + std::to_string(::getpid()) + "_" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

}  // namespace

TEST_F(SaveFileToolTest, WhatItEncodesTheGameLoadsAndWhatTheGameSavesItPrints) {
  // The spaces, the line breaks and the key order of this input differ from the printed form on
  // purpose: decode gives one compact line with the keys sorted, counts before name before stage.
  ToolRun enc = SaveFile("encode " + Path("a.dat") +
                         Input("{ \"name\": \"Zo\u00eb\",\n  \"stage\": {\"id\": 3, \"scores\": [1, 2]},\n"
                               "  \"counts\": {\"keys\": [\"x\"], \"values\": [7]} }\n"));
  ASSERT_EQ(enc.status, 0) << enc.out;
  EXPECT_EQ(enc.out, "");
  Saved loaded = Utils::JsonSaver::Load<Saved>(dir.string(), "a.dat");
  EXPECT_EQ(loaded.name, "Zo\u00eb");
  EXPECT_EQ(loaded.stage.id, 3);
  EXPECT_EQ(loaded.stage.scores, (std::vector<int>{1, 2}));
  EXPECT_EQ(loaded.counts.target.at("x"), 7);

  ToolRun dec = SaveFile("decode " + Path("a.dat"));
  EXPECT_EQ(dec.status, 0) << dec.out;
  EXPECT_EQ(dec.out,
            "{\"counts\":{\"keys\":[\"x\"],\"values\":[7]},\"name\":\"Zo\u00eb\",\"stage\":{\"id\":3,"
            "\"scores\":[1,2]}}\n");

  // Now the other way round: the game's saver writes the file and the tool reads it.
  Utils::JsonSaver::SaveImmediate(Stage{9, {4}}, dir.string(), "b.dat");
  dec = SaveFile("decode " + Path("b.dat"));
  EXPECT_EQ(dec.status, 0) << dec.out;
  EXPECT_EQ(dec.out, "{\"id\":9,\"scores\":[4]}\n");
}

TEST_F(SaveFileToolTest, TheSettingsComeFromTheSameVariablesAsTheGames) {
  const std::string other = "TRIDROP_SAVE_PASSPHRASE=another TRIDROP_SAVE_SALT=pepper";
  ASSERT_EQ(SaveFile("encode " + Path("s.dat") + Input("{\"id\":1}"), other).status, 0);
  EXPECT_EQ(SaveFile("decode " + Path("s.dat"), other).out, "{\"id\":1}\n");
  // The same file without the two variables: the tool falls back to its default settings, which
  // must not open it.
  ToolRun wrong = SaveFile("decode " + Path("s.dat"));
  EXPECT_EQ(wrong.status, 1) << wrong.out;
  EXPECT_EQ(Lines(wrong.out), 1) << wrong.out;
  // Nothing of the settings shows in what it prints.
  EXPECT_EQ(wrong.out.find("another"), std::string::npos) << wrong.out;
  EXPECT_EQ(wrong.out.find("pepper"), std::string::npos) << wrong.out;
}

TEST_F(SaveFileToolTest, EachFailureIsOneLineWithAStatus) {
  // The cut file below is made from this one, so the test stops here if it was not written.
  ASSERT_EQ(SaveFile("encode " + Path("good.dat") + Input("{\"id\":1}")).status, 0);
  std::ifstream in(Path("good.dat"), std::ios::binary);
  std::string good((std::istreambuf_iterator<char>(in)), {});
  // Three bytes short leaves the last 16-byte block incomplete.
  std::ofstream(dir / "cut.dat", std::ios::binary) << good.substr(0, good.size() - 3);
  std::ofstream(dir / "empty.dat");
  std::ofstream(dir / "text.dat") << "{\"id\":1}";
  // Nested 100,000 levels: the JSON library's writer recursed until the tool crashed.
  std::ofstream(dir / "deep.json") << std::string(100'000, '[') << std::string(100'000, ']');
  {
    // Encrypted here directly, since the tool refuses to encode such deep text itself. The default
    // settings match those the tool uses with both variables unset, so decode gets past the cipher
    // and meets the nesting.
    Utils::SaveCipher cipher(Utils::SaveSettings{});
    // The object is level 1 and its five characters come first, so level 65 is the 64th bracket,
    // at column 5 + 64 = 69. In deep.json, which has no object around it, it is the 65th bracket,
    // at column 65.
    const std::string deep = "{\"a\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    engine::Bytes file = cipher.Encrypt({reinterpret_cast<const std::uint8_t*>(deep.data()), deep.size()});
    std::ofstream(dir / "deep.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
  // Opening a FIFO to read it waited for a writer for ever.
  support::FifoWatchdog fifo(Path("fifo.dat"));
  // Without the FIFO its case would report a missing file and prove nothing about waiting.
  ASSERT_TRUE(fifo.Made());

  struct Case {
    std::string args;
    // Null where the arguments need no input or carry their own redirection.
    const char* input;  // standard input, for encode
    int status;
    std::string fragment;
  };
  const Case cases[] = {
      {"decode " + Path("missing.dat"), nullptr, 1, "No such file or directory"},
      {"decode " + Path("empty.dat"), nullptr, 1, "no data"},
      {"decode " + Path("cut.dat"), nullptr, 1, "16-byte blocks"},
      {"decode " + Path("text.dat"), nullptr, 1, "text.dat: "},
      {"decode " + Path("deep.dat"), nullptr, 1, "column 69: nesting deeper than 64 levels"},
      {"decode " + Path("fifo.dat"), nullptr, 1, "it is a FIFO, not a regular file"},
      {"decode /dev/zero", nullptr, 1, "'/dev/zero': it is a device, not a regular file"},
      {"encode " + Path("deep_out.dat") + " < " + Path("deep.json"), nullptr, 1,
       "standard input: line 1, column 65: nesting deeper than 64 levels"},
      {"encode " + Path("zero.dat") + " < /dev/zero", nullptr, 1, "standard input: it is larger than 64 MiB"},
      {"encode " + Path("bad.dat"), "{\"id\": 1,,}", 1, "standard input: "},
      {"encode " + Path("list.dat"), "[1, 2]", 1, "not an object"},
      {"encode " + Path("no/such/dir.dat"), "{}", 1, "no/such/dir.dat"},
      {"", nullptr, 2, "usage: save_file"},
      {"decode", nullptr, 2, "usage: save_file"},
      {"unpack " + Path("good.dat"), nullptr, 2, "usage: save_file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ToolRun r = SaveFile(c.args + (c.input ? Input(c.input) : ""));
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_NE(r.out.find(c.fragment), std::string::npos) << r.out;
    // Status 2 comes with the usage text, which is not held to one line.
    if (c.status == 1) {
      EXPECT_EQ(Lines(r.out), 1) << r.out;
    }
  }
  // Inspecting a file creates nothing; a failed encode leaves nothing behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir / "bad.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir / "list.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir / "zero.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir / "deep_out.dat"));
  EXPECT_FALSE(fifo.Fired()) << "the tool waited on the FIFO";
}
