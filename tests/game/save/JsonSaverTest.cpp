// Encrypted saves: round trips, the pinned file format, and every way a file can fail to load.
#include "game/save/JsonSaver.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/crypto/CryptoError.h"
#include "game/master/Serialization.h"
#include "game/save/SaveCipher.h"
#include "game/save/SaveCodec.h"
#include "game/save/SaveError.h"
#include "tests/game/save/SaveFolder.h"
#include "tests/support/BrowserBuild.h"
#include "tests/support/FifoWatchdog.h"

using engine::Bytes;
using engine::LogLevel;
using Utils::JsonSaver;

namespace {

struct Item {
  std::string name;
  int count = 0;
  bool operator==(const Item&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Item, name, count)

struct Options {
  float volume = 1;
  bool vibrate = true;
  bool operator==(const Options&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Options, volume, vibrate)

struct Profile {
  std::string name = "player";
  int stage = 1;
  double playSeconds = 0;
  Options options;
  std::vector<int> clearedStages;
  std::vector<Item> items;
  Serialization<std::string, int> bestScores;
  Serialization<Item> gifts;
  bool operator==(const Profile& o) const {
    return name == o.name && stage == o.stage && playSeconds == o.playSeconds && options == o.options &&
           clearedStages == o.clearedStages && items == o.items && bestScores.target == o.bestScores.target &&
           gifts.target == o.gifts.target;
  }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Profile, name, stage, playSeconds, options, clearedStages,
                                                items, bestScores, gifts)

/// A record whose JSON text is {"s":"<s>"}: 8 bytes plus the text.
struct Text {
  std::string s;
  bool operator==(const Text&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Text, s)

struct Level {
  int level = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Level, level)

/// The record of the pinned test vectors.
struct VectorRecord {
  std::vector<int> best{3, 1, 4};
  std::string name = "Zo\u00eb";
  int stage = 12;
  bool operator==(const VectorRecord&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(VectorRecord, best, name, stage)

Profile SampleProfile() {
  Profile p;
  p.name = "Zo\u00eb \u30d7\u30ec\u30a4\u30e4\u30fc \"quoted\"\n";
  p.stage = -7;
  p.playSeconds = 1234.5;
  p.options = {0.25f, false};
  p.clearedStages = {1, 2, 3, 5, 8};
  p.items = {{"block", 3}, {"", 0}, {"ball", -1}};
  p.bestScores.target = {{"1", 900}, {"2", 850}, {"\u00e9t\u00e9", 12}};
  p.gifts.target = {{"star", 1}};
  return p;
}

Bytes FromHex(std::string_view hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

/// Fillers 0xA0, 0xA1, ... instead of random bytes.
void PinFillers() {
  Utils::SaveTestSeam::paddingFiller = [](std::span<std::uint8_t> fill) {
    for (std::size_t i = 0; i < fill.size(); ++i) fill[i] = static_cast<std::uint8_t>(0xA0 + i);
  };
}

class JsonSaverTest : public SaveFolder {
 protected:
  /// The one entry the last operation logged.
  engine::CaptureLogSink::Entry OnlyEntry() const {
    EXPECT_EQ(log.Entries().size(), 1u);
    return log.Entries().empty() ? engine::CaptureLogSink::Entry{} : log.Entries().front();
  }
};

}  // namespace

TEST_F(JsonSaverTest, NestedRecordsListsAndMapsComeBackAsSaved) {
  const Profile saved = SampleProfile();
  bool finished = false;
  JsonSaver::SaveImmediate(saved, Dir(), "profile.dat", [&] {
    // Called after the file is complete: it already loads.
    finished = true;
    EXPECT_EQ(JsonSaver::Load<Profile>(Dir(), "profile.dat"), saved);
  });
  EXPECT_TRUE(finished);
  EXPECT_EQ(JsonSaver::Load<Profile>(Dir(), "profile.dat"), saved);

  // A bare list and a bare map go through the wrappers.
  Serialization<int> list({4, 0, -2});
  JsonSaver::SaveImmediate(list, Dir(), "list.dat");
  EXPECT_EQ(JsonSaver::Load<Serialization<int>>(Dir(), "list.dat").ToList(), list.target);
  Serialization<std::string, Item> map({{"a", {"x", 1}}, {"b", {"y", 2}}});
  JsonSaver::SaveImmediate(map, Dir(), "map.dat");
  EXPECT_EQ(JsonSaver::Load<decltype(map)>(Dir(), "map.dat").ToDictionary(), map.target);

  // Saving again replaces the record; no helper file is left beside it.
  Profile changed = saved;
  changed.stage = 8;
  JsonSaver::SaveImmediate(changed, Dir(), "profile.dat");
  EXPECT_EQ(JsonSaver::Load<Profile>(Dir(), "profile.dat"), changed);
  EXPECT_EQ(Files(), (std::vector<std::string>{"list.dat", "map.dat", "profile.dat"}));
  EXPECT_TRUE(log.Entries().empty());
}

// Numbers are made safe to convert without refusing what our own saver writes: large floats are
// whole numbers, and a whole number written as a float reads into an int field.
TEST_F(JsonSaverTest, LargeFloatsAndWholeNumbersWrittenAsFloatsReadBack) {
  Profile saved = SampleProfile();
  saved.options.volume = 3e9f;
  saved.playSeconds = 5e15;
  JsonSaver::SaveImmediate(saved, Dir(), "profile.dat");
  EXPECT_EQ(JsonSaver::Load<Profile>(Dir(), "profile.dat"), saved);

  Utils::SaveCipher cipher(Utils::SaveSettings{});
  const std::string text = "{\"stage\":3.0,\"clearedStages\":[2.0,-7.0],\"playSeconds\":1.5}";
  Write("typed.dat", cipher.Encrypt(BytesOf(text)));
  const Profile read = JsonSaver::Load<Profile>(Dir(), "typed.dat");
  EXPECT_EQ(read.stage, 3);
  EXPECT_EQ(read.clearedStages, (std::vector<int>{2, -7}));
  EXPECT_EQ(read.playSeconds, 1.5);
  EXPECT_TRUE(log.Entries().empty());
}

// Our own vectors, computed apart from this code (PBKDF2 in Python, AES by the openssl command):
// a known record, fillers 0xA0.., with a test pass phrase and salt and with the defaults.
TEST_F(JsonSaverTest, FixedVectorsPinTheBytesOfAFile) {
  const std::string text = "{\"best\":[3,1,4],\"name\":\"Zo\u00eb\",\"stage\":12}";
  ASSERT_EQ(nlohmann::json(VectorRecord{}).dump(), text);  // compact, UTF-8 as is
  ASSERT_EQ(text.size(), 41u);                             // 7 bytes of padding: 6 fillers and 0x07
  struct Case {
    const char* name;
    const char* passPhrase;
    const char* salt;
    const char* file;
  };
  const Case cases[] = {
      {"test settings", "tridrop test pass phrase", "tridrop test salt",
       "7574956d4636e11e03d221df22bd3b5320002346fe168d9ebff864f9bbab5ded07ebdd81cadd59d2184a8be7751f0c5a"},
      {"default settings", nullptr, nullptr,
       "eacad793daf2b87e7db1b9ab2adcbc6d257e831c73490f0b5f9e85250fe2a79841c8b53560b07e68c1e35d52c74a4a76"},
  };
  PinFillers();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSettings();
    if (c.passPhrase) SetPassPhrase(c.passPhrase);
    if (c.salt) SetSalt(c.salt);
    EXPECT_EQ(JsonSaver::GetBytesOfSaveDataWithEncrypt(VectorRecord{}), FromHex(c.file));

    JsonSaver::SaveImmediate(VectorRecord{}, Dir(), "vector.dat");
    EXPECT_EQ(Read("vector.dat"), FromHex(c.file));
    // Read back without the seam: fillers are never checked.
    Utils::SaveTestSeam::paddingFiller = {};
    EXPECT_EQ(JsonSaver::GetInstanceOfSaveData<VectorRecord>(FromHex(c.file)), VectorRecord{});
    PinFillers();
  }
  // An empty variable keeps the default.
  SetPassPhrase("");
  SetSalt("");
  EXPECT_EQ(JsonSaver::GetBytesOfSaveDataWithEncrypt(VectorRecord{}), FromHex(cases[1].file));
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(JsonSaverTest, FilesAreWholeBlocksWithOneToSixteenBytesOfPadding) {
  struct Case {
    std::size_t jsonBytes, fileBytes;
  };
  const Case cases[] = {{8, 16}, {15, 16}, {16, 32}, {31, 32}, {32, 48}, {33, 48}, {47, 48}, {48, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jsonBytes);
    Text record{std::string(c.jsonBytes - 8, 'x')};
    ASSERT_EQ(nlohmann::json(record).dump().size(), c.jsonBytes);
    JsonSaver::SaveImmediate(record, Dir(), "len.dat");
    EXPECT_EQ(Read("len.dat").size(), c.fileBytes);
    EXPECT_EQ(JsonSaver::Load<Text>(Dir(), "len.dat"), record);
  }
}

TEST_F(JsonSaverTest, TwoSavesOfOneRecordDifferOnlyInTheirRandomLastBlock) {
  const Profile p = SampleProfile();
  Bytes a = JsonSaver::GetBytesOfSaveDataWithEncrypt(p);
  Bytes b = JsonSaver::GetBytesOfSaveDataWithEncrypt(p);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_GE(a.size(), 32u);
  EXPECT_TRUE(std::equal(a.begin(), a.end() - 16, b.begin()));
  EXPECT_NE(a, b);  // the fillers come from the system's generator
}

TEST_F(JsonSaverTest, FilesThatDoNotDecodeLogTheErrorLineAndLoadADefaultRecord) {
  const Bytes good = JsonSaver::GetBytesOfSaveDataWithEncrypt(SampleProfile());
  ASSERT_EQ(good.size() % 16, 0u);
  Utils::SaveCipher cipher(Utils::SaveSettings{});
  // A block that decrypts to a padding length byte of 0 or 17: its own first block, cut off.
  auto badPadding = [&](std::uint8_t last) {
    Bytes plain(16, 'a');
    plain.back() = last;
    Bytes file = cipher.Encrypt(plain);
    file.resize(16);
    return file;
  };
  auto encrypted = [&](std::string_view text) { return cipher.Encrypt(BytesOf(text)); };
  struct Case {
    const char* name;
    Bytes file;
    const char* passPhrase;
    const char* salt;
    std::string reason;  // a piece of the logged description
  };
  const Case cases[] = {
      {"cut to a partial block", Bytes(good.begin(), good.end() - 5), nullptr, nullptr, "16-byte blocks"},
      {"one byte", Bytes(good.begin(), good.begin() + 1), nullptr, nullptr, "16-byte blocks"},
      {"cut by a whole block", Bytes(good.begin(), good.end() - 16), nullptr, nullptr, ""},
      {"padding length 0", badPadding(0), nullptr, nullptr, "padding"},
      {"padding length 17", badPadding(17), nullptr, nullptr, "padding"},
      {"another pass phrase", good, "not the pass phrase", nullptr, ""},
      {"another salt", good, nullptr, "not the salt", ""},
      {"a foreign file", BytesOf("\x89PNG\r\n\x1a\n0123456789abcdef0123456789abcdef01234567"), nullptr,
       nullptr, ""},
      {"not JSON", encrypted("profile: zoe"), nullptr, nullptr, "line 1, column 1: syntax error"},
      {"JSON of another type", encrypted("{\"stage\":\"twelve\"}"), nullptr, nullptr, "type must be number"},
      {"a list, not a record", encrypted("[1,2,3]"), nullptr, nullptr, "not an object"},
      {"a map with a key twice", encrypted("{\"bestScores\":{\"keys\":[\"1\",\"1\"],\"values\":[1,2]}}"),
       nullptr, nullptr, "already present"},
      {"bytes that are not UTF-8", encrypted("{\"name\":\"\xff\xfe\"}"), nullptr, nullptr, "UTF-8"},
      // Found by fuzzing: the JSON library casts a floating-point number into an int field unchecked.
      {"a number no integer field holds", encrypted("{\"clearedStages\":[1,3e117,3]}"), nullptr, nullptr,
       "number at '/clearedStages/1' is out of range"},
      {"a key with a line break, quoted", encrypted("{\"a\\nb\":[1e300]}"), nullptr, nullptr,
       "number at '/a\\nb/0' is out of range"},
      {"a fraction beyond the int range", encrypted("{\"stage\":2147483648.5}"), nullptr, nullptr,
       "number at '/stage' is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSettings();
    if (c.passPhrase) SetPassPhrase(c.passPhrase);
    if (c.salt) SetSalt(c.salt);
    Write("bad.dat", c.file);
    log.Clear();
    EXPECT_EQ(JsonSaver::Load<Profile>(Dir(), "bad.dat"), Profile{});
    auto entry = OnlyEntry();
    EXPECT_EQ(entry.level, LogLevel::Error);
    EXPECT_TRUE(entry.text.starts_with("JsonSaver : ")) << entry.text;
    EXPECT_NE(entry.text.find(c.reason), std::string::npos) << entry.text;
    EXPECT_EQ(Read("bad.dat"), c.file);  // loading never changes the file
  }
}

// The text inside a file is outside input: the error line words it as the other readers do,
// never the JSON library's raw message (its tag, the file's control bytes, a whole token).
TEST_F(JsonSaverTest, ErrorLinesQuoteTheFilesOwnTextEscapedAndCut) {
  Utils::SaveCipher cipher(Utils::SaveSettings{});
  struct Case {
    const char* name;
    std::string text;
    std::string reason;
  };
  const Case cases[] = {
      // The library names the whole string it was reading when it failed.
      {"a token of 100 KB", "{\"name\":\"" + std::string(100 * 1024, 'x') + "\x01\"}",
       "invalid string: control character U+0001 (SOH) must be escaped to \\u0001; last read: '\"xxx"},
      {"a terminal escape", "{\"stage\":\x1b[31m}",
       "line 1, column 10: syntax error while parsing value - invalid literal; last read: "
       "'\"stage\":<U+001B>'"},
      {"bytes that are not UTF-8", "{\"name\":\"\xff\xfe\"}", "ill-formed UTF-8 byte; last read: '\"\\xff'"},
      {"a control byte in a string", "{\"name\":\"a\x07\"}", "control character U+0007 (BEL)"},
      {"a NUL after the record", std::string("{\"stage\":2}\0", 12), "line 1, column 12: a NUL byte"},
      {"a value of the wrong type", "{\"stage\":\"twelve\"}",
       "the save data: type must be number, but is string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("bad.dat", cipher.Encrypt(BytesOf(c.text)));
    log.Clear();
    EXPECT_EQ(JsonSaver::Load<Profile>(Dir(), "bad.dat"), Profile{});
    auto entry = OnlyEntry();
    EXPECT_EQ(entry.level, LogLevel::Error);
    EXPECT_TRUE(entry.text.starts_with("JsonSaver : Failed to read the save data: ")) << entry.text;
    EXPECT_NE(entry.text.find(c.reason), std::string::npos) << entry.text;
    EXPECT_EQ(entry.text.find("[json."), std::string::npos) << entry.text;
    EXPECT_LT(entry.text.size(), 300u) << entry.text.substr(0, 300);
    // Printable ASCII but for the ellipsis of a cut excerpt.
    std::string ascii = entry.text;
    for (std::size_t at; (at = ascii.find("\u2026")) != std::string::npos;) ascii.erase(at, 3);
    for (char ch : ascii) {
      EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 && static_cast<unsigned char>(ch) < 0x7f)
          << "a raw byte of the file: " << entry.text;
    }
  }
}

// The JSON library's writer recurses, and a file nested 100,000 levels crashed the tools that
// wrote it out again: a record nests at most as deep as the game's JSON reader reads.
TEST_F(JsonSaverTest, RecordsNestedDeeperThanTheReaderTakesAreRefusedOnWriteAndOnRead) {
  const int max = Utils::SaveCodec::MAX_DEPTH;
  ASSERT_EQ(max, 64);
  auto nested = [](int levels) {
    nlohmann::json root = nlohmann::json::object();
    nlohmann::json* inner = &root;
    for (int i = 1; i < levels; ++i) inner = &((*inner)["a"] = nlohmann::json::object());
    return root;
  };
  JsonSaver::SaveImmediate(nested(max), Dir(), "deepest.dat");
  EXPECT_EQ(JsonSaver::Load<nlohmann::json>(Dir(), "deepest.dat"), nested(max));
  EXPECT_TRUE(log.Entries().empty());

  for (int levels : {max + 1, 100'000}) {
    SCOPED_TRACE(levels);
    bool finished = false;
    try {
      JsonSaver::SaveImmediate(nested(levels), Dir(), "deep.dat", [&] { finished = true; });
      ADD_FAILURE() << "saved";
    } catch (const Utils::SaveError& e) {
      EXPECT_EQ(std::string(e.what()),
                "Failed to save the record: it nests deeper than 64 levels, which no save file may.");
    }
    EXPECT_FALSE(finished);
  }
  EXPECT_FALSE(std::filesystem::exists(PathOf("deep.dat")));

  // Read: a file of 100,000 levels is refused at the 65th, without walking the rest.
  Utils::SaveCipher cipher(Utils::SaveSettings{});
  const std::string deep = "{\"items\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
  Write("deep.dat", cipher.Encrypt(BytesOf(deep)));
  log.Clear();
  EXPECT_EQ(JsonSaver::Load<Profile>(Dir(), "deep.dat"), Profile{});
  EXPECT_EQ(OnlyEntry().text,
            "JsonSaver : Failed to read the save data: line 1, column 73: nesting deeper than 64 levels.");
}

TEST_F(JsonSaverTest, EmptyAndMissingFilesHaveNoDataAndAMissingFolderIsAWarning) {
  // Missing: created empty.
  EXPECT_EQ(JsonSaver::Load<Profile>(Dir(), "new.dat"), Profile{});
  EXPECT_EQ(OnlyEntry(), (engine::CaptureLogSink::Entry{LogLevel::Info, "JsonSaver no data"}));
  ASSERT_TRUE(std::filesystem::exists(PathOf("new.dat")));
  EXPECT_EQ(std::filesystem::file_size(PathOf("new.dat")), 0u);

  // Empty.
  log.Clear();
  EXPECT_EQ(JsonSaver::Load<Profile>(Dir(), "new.dat"), Profile{});
  EXPECT_EQ(OnlyEntry(), (engine::CaptureLogSink::Entry{LogLevel::Info, "JsonSaver no data"}));
  log.Clear();
  EXPECT_EQ(JsonSaver::GetInstanceOfSaveData<Profile>({}), std::nullopt);
  EXPECT_EQ(OnlyEntry(), (engine::CaptureLogSink::Entry{LogLevel::Info, "JsonSaver no data"}));

  // A folder that is not there: the path is joined as text, a trailing slash included.
  log.Clear();
  EXPECT_EQ(JsonSaver::Load<Profile>(Dir() + "/missing/", "p.dat"), Profile{});
  auto entry = OnlyEntry();
  EXPECT_EQ(entry.level, LogLevel::Warning);
  EXPECT_NE(entry.text.find(Dir() + "/missing//p.dat"), std::string::npos) << entry.text;
  EXPECT_NE(entry.text.find("No such file or directory"), std::string::npos) << entry.text;
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));

  // A folder where the file should be cannot be read.
  std::filesystem::create_directory(folder / "dir.dat");
  log.Clear();
  EXPECT_EQ(JsonSaver::Load<Profile>(Dir(), "dir.dat"), Profile{});
  EXPECT_EQ(OnlyEntry().level, LogLevel::Warning);
}

// Opening a FIFO for reading waits for a writer, /dev/zero never ends, and a file of 200 MB took
// a gigabyte: each is the warning of a file that cannot be read, at once.
TEST_F(JsonSaverTest, AFifoADeviceOrAHugeFileIsAWarningWithoutWaitingOrReading) {
  SKIP_IN_BROWSER_BUILD("FIFOs, devices and threads");
  support::FifoWatchdog fifo(PathOf("fifo.dat"));
  ASSERT_TRUE(fifo.Made());
  // Sparse: one byte over the limit, refused by its size before anything is read.
  std::ofstream(folder / "huge.dat").close();
  std::filesystem::resize_file(folder / "huge.dat", Utils::SaveFile::MAX_FILE_BYTES + 1);
  struct Case {
    std::string path, name, reason;
  };
  const Case cases[] = {
      {Dir(), "fifo.dat", "it is a FIFO, not a regular file"},
      {"/dev", "zero", "it is a device, not a regular file"},
      {Dir(), "huge.dat", "it is larger than 64 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    EXPECT_EQ(JsonSaver::Load<Profile>(c.path, c.name), Profile{});
    auto entry = OnlyEntry();
    EXPECT_EQ(entry.level, LogLevel::Warning);
    EXPECT_EQ(entry.text, "Failed to read save file '" + c.path + "/" + c.name + "': " + c.reason + ".");
  }
  EXPECT_FALSE(fifo.Fired()) << "the load waited on the FIFO";
  EXPECT_EQ(std::filesystem::file_size(folder / "huge.dat"), Utils::SaveFile::MAX_FILE_BYTES + 1);
}

TEST_F(JsonSaverTest, PathsAreJoinedAsTextWithoutNormalising) {
  // Its in-memory file system tidies "sub/.." away even where "sub" is missing.
  SKIP_IN_BROWSER_BUILD("file system that refuses a path through a missing folder");
  JsonSaver::SaveImmediate(Level{5}, Dir() + "/", "slash.dat");  // "<dir>//slash.dat"
  EXPECT_EQ(JsonSaver::Load<Level>(Dir(), "slash.dat").level, 5);
  // Not tidied into "<dir>/slash.dat": the folder "sub" is not there, so this fails.
  EXPECT_THROW(JsonSaver::SaveImmediate(Level{6}, Dir(), "sub/../slash.dat"), Utils::SaveError);
  EXPECT_EQ(JsonSaver::Load<Level>(Dir(), "slash.dat").level, 5);
}

TEST_F(JsonSaverTest, SaveFailuresReachTheCallerAndSkipOnFinish) {
  bool finished = false;
  auto finish = [&] { finished = true; };
  EXPECT_THROW(JsonSaver::SaveImmediate(Level{1}, Dir() + "/missing", "p.dat", finish), Utils::SaveError);
  EXPECT_FALSE(finished);
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));

  // A record that is not written as an object could never be read back: refused, nothing written.
  EXPECT_THROW(JsonSaver::SaveImmediate(std::vector<int>{1, 2}, Dir(), "list.dat", finish), Utils::SaveError);
  // Text that is not UTF-8 cannot be written as JSON.
  EXPECT_THROW(JsonSaver::SaveImmediate(Text{"\xff"}, Dir(), "text.dat", finish), std::exception);
  EXPECT_FALSE(finished);
  EXPECT_TRUE(Files().empty());
}

// A disk that fills up during the write: the old save stays whole and the caller hears of it.
TEST_F(JsonSaverTest, AFailedWriteLeavesTheOldFileAndReportsTheFailure) {
  SKIP_IN_BROWSER_BUILD("file size limit (setrlimit)");
  JsonSaver::SaveImmediate(Text{"old"}, Dir(), "save.dat");
  const Bytes old = Read("save.dat");

  struct FileSizeLimit {
    rlimit previous{};
    void (*handler)(int) = nullptr;
    explicit FileSizeLimit(rlim_t bytes) {
      getrlimit(RLIMIT_FSIZE, &previous);
      handler = signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing us
      rlimit limit = previous;
      limit.rlim_cur = bytes;
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
      setrlimit(RLIMIT_FSIZE, &previous);
      signal(SIGXFSZ, handler);
    }
  };
  bool finished = false;
  {
    FileSizeLimit limit(20);
    try {
      JsonSaver::SaveImmediate(Text{std::string(100, 'n')}, Dir(), "save.dat", [&] { finished = true; });
      ADD_FAILURE() << "a write past the disk's room must fail";
    } catch (const Utils::SaveError& e) {
      EXPECT_NE(std::string(e.what()).find(PathOf("save.dat")), std::string::npos) << e.what();
    }
  }
  EXPECT_FALSE(finished);
  EXPECT_EQ(Read("save.dat"), old);
  EXPECT_EQ(Files(), (std::vector<std::string>{"save.dat"}));
  EXPECT_EQ(JsonSaver::Load<Text>(Dir(), "save.dat").s, "old");
}

// The process dies after the new file is written and before it takes the old one's place.
TEST_F(JsonSaverTest, ASaveInterruptedBeforeTheRenameLeavesTheOldFileReadable) {
#if !GTEST_HAS_DEATH_TEST
  GTEST_SKIP() << "this build has no process to fork and end (the browser build)";
#else
  // The "fast" style forks here, so the child sees this test's folder and old file.
  GTEST_FLAG_SET(death_test_style, "fast");
  JsonSaver::SaveImmediate(Text{"old"}, Dir(), "save.dat");
  EXPECT_EXIT(
      {
        Utils::SaveTestSeam::beforeReplace = [](const std::string&) { std::_Exit(3); };
        JsonSaver::SaveImmediate(Text{"new"}, Dir(), "save.dat");
      },
      ::testing::ExitedWithCode(3), "");

  EXPECT_EQ(JsonSaver::Load<Text>(Dir(), "save.dat").s, "old");
  // The new file was complete when the process died: it sits beside the old one.
  std::vector<std::string> files = Files();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_TRUE(files[0] == "save.dat" && files[1].starts_with("save.dat.new-")) << files[1];
  EXPECT_EQ(JsonSaver::GetInstanceOfSaveData<Text>(Read(files[1]))->s, "new");

  // The next save goes through as usual, and takes the interrupted one's new file away.
  JsonSaver::SaveImmediate(Text{"next"}, Dir(), "save.dat");
  EXPECT_EQ(JsonSaver::Load<Text>(Dir(), "save.dat").s, "next");
  EXPECT_EQ(Files(), (std::vector<std::string>{"save.dat"}));
#endif
}

// Interrupted saves left their new files for ever. The next save of a file removes its own only:
// not another file's, not a look-alike, not one that a save still writing holds.
TEST_F(JsonSaverTest, ASaveRemovesOnlyTheNewFilesInterruptedSavesOfItsFileLeft) {
  const Bytes stale = JsonSaver::GetBytesOfSaveDataWithEncrypt(Text{"stale"});
  const std::vector<std::string> left = {
      "other.dat.new-AbC123",  // another file's
      "save.dat.new-AbC12",    // five letters
      "save.dat.new-AbC1234",  // seven
      "save.dat.new-AbC12!",   // not one of mkstemp's letters
      "save.dat.new-AbC123~",  // an editor's copy of one
      "xsave.dat.new-AbC123",  // another file's, a longer name
      "save.dat.new-Folder",   // a folder
      "save.dat.new-Linked",   // a link (to a file of another name)
      "target.dat",
  };
  for (const std::string& name : left) Write(name, stale);
  std::filesystem::remove(folder / "save.dat.new-Folder");
  std::filesystem::create_directory(folder / "save.dat.new-Folder");
  std::filesystem::remove(folder / "save.dat.new-Linked");
  std::filesystem::create_symlink("target.dat", folder / "save.dat.new-Linked");
  for (const char* name : {"save.dat.new-AbC123", "save.dat.new-zzzzzz", "save.dat.new-000000"})
    Write(name, stale);

  JsonSaver::SaveImmediate(Text{"now"}, Dir(), "save.dat");
  std::vector<std::string> expected = left;
  expected.push_back("save.dat");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Files(), expected);
  EXPECT_EQ(JsonSaver::Load<Text>(Dir(), "save.dat").s, "now");
}

TEST_F(JsonSaverTest, ANewFileThatASaveStillHoldsIsNotRemoved) {
  SKIP_IN_BROWSER_BUILD("file locks (one process, one save at a time)");
  // Another save of the same file, between writing its new file and putting it in place.
  Write("save.dat.new-Live01", JsonSaver::GetBytesOfSaveDataWithEncrypt(Text{"theirs"}));
  {
    const int fd = ::open(PathOf("save.dat.new-Live01").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    JsonSaver::SaveImmediate(Text{"mine"}, Dir(), "save.dat");
    EXPECT_EQ(Files(), (std::vector<std::string>{"save.dat", "save.dat.new-Live01"}));
    ::close(fd);
  }
  // Let go of without taking its place: the save that held it was stopped.
  JsonSaver::SaveImmediate(Text{"again"}, Dir(), "save.dat");
  EXPECT_EQ(Files(), (std::vector<std::string>{"save.dat"}));
}

TEST_F(JsonSaverTest, DumpLogsTheTextOrWhyNot) {
  JsonSaver::SaveImmediate(VectorRecord{}, Dir(), "v.dat");
  JsonSaver::Dump<VectorRecord>(Dir(), "v.dat");
  EXPECT_EQ(OnlyEntry(), (engine::CaptureLogSink::Entry{
                             LogLevel::Warning, "{\"best\":[3,1,4],\"name\":\"Zo\u00eb\",\"stage\":12}"}));

  log.Clear();
  JsonSaver::Dump(Dir(), "none.dat");  // created empty
  EXPECT_EQ(OnlyEntry(), (engine::CaptureLogSink::Entry{LogLevel::Info, "JsonSaver no data"}));
  EXPECT_TRUE(std::filesystem::exists(PathOf("none.dat")));

  log.Clear();
  JsonSaver::DumpInstanceOfSaveData(Bytes(33, 1));
  EXPECT_EQ(OnlyEntry().level, LogLevel::Error);
  EXPECT_TRUE(OnlyEntry().text.starts_with("JsonSaver : "));

  log.Clear();
  JsonSaver::Dump(Dir() + "/missing", "v.dat");
  EXPECT_TRUE(log.Entries().empty());
}
