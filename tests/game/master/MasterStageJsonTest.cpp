// The JSON text form of the stage table: field matching, zero defaults, and faults that name
// the place in the text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/master/MasterDataError.h"
#include "game/master/MasterStageCollection.h"
#include "tests/support/BrowserBuild.h"
#include "tests/support/FifoWatchdog.h"
#include "tests/support/ScratchFolder.h"

using Master::MasterDataError;
using Master::MasterStageCollection;

namespace {

// Wraps one record in the table's outer object and hands it back. The size check is an EXPECT
// because an ASSERT cannot be used in a function that returns a value; an empty table gives null
// instead, which callers assert against before they read a field.
std::shared_ptr<Master::MasterStage> OnlyRecord(const std::string& recordJson) {
  auto table = MasterStageCollection::LoadFromJson(R"({"masterArray": [)" + recordJson + "]}");
  EXPECT_EQ(table->GetAll().size(), 1u);
  return table->GetAll().empty() ? nullptr : table->GetAll()[0];
}

// Gives the reason alone, without the file name that what() adds for a file. Text that reads well
// gives a marker that matches no expected reason, so a missing error fails the test; an exception
// of another type escapes and fails it too.
std::string ReadError(const std::string& text) {
  try {
    MasterStageCollection::LoadFromJson(text);
  } catch (const MasterDataError& e) {
    return e.Reason();
  }
  return "(no error)";
}

}  // namespace

// red, green and blue differ, and so do the three positions, so a mix-up between them shows. The
// fractions, such as -2.5 and 2.25, are exact in binary, so plain equality works on floats.
TEST(MasterStageJsonTest, EveryFieldIsReadByItsName) {
  auto s = OnlyRecord(R"({"id": 2, "next": 3, "generateX": -2.5, "initSeed": 77, "totalBall": 12,
      "initOperatableNum": 2, "red": 4, "green": 5, "blue": 6,
      "redPos": {"x": 1.5, "y": -8, "z": 0}, "greenPos": {"x": -3, "y": 2.25, "z": 0.5},
      "bluePos": {"x": 7, "y": 9, "z": -1}})");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->id, 2);
  EXPECT_EQ(s->next, 3);
  EXPECT_EQ(s->generateX, -2.5f);
  EXPECT_EQ(s->initSeed, 77);
  EXPECT_EQ(s->totalBall, 12);
  EXPECT_EQ(s->initOperatableNum, 2);
  EXPECT_EQ(s->red, 4);
  EXPECT_EQ(s->green, 5);
  EXPECT_EQ(s->blue, 6);
  EXPECT_EQ(s->redPos, (engine::Vec3{1.5f, -8, 0}));
  EXPECT_EQ(s->greenPos, (engine::Vec3{-3, 2.25f, 0.5f}));
  EXPECT_EQ(s->bluePos, (engine::Vec3{7, 9, -1}));
}

// Absence works at both levels: a position left out is all zero, and one given only y keeps zero
// for x and z. An absent next is 0, not -1, so tables that want -1 must write it.
TEST(MasterStageJsonTest, AbsentFieldsStayZero) {
  auto s = OnlyRecord(R"({"id": 5, "redPos": {"y": 4}})");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->greenPos, (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(s->redPos, (engine::Vec3{0, 4, 0}));
  EXPECT_EQ(s->next, 0);
  EXPECT_EQ(s->generateX, 0.0f);
  EXPECT_EQ(s->totalBall, 0);
}

// The unknown keys sit between and after known ones, and one holds an object with an "x" of its
// own, which must not leak into a position.
TEST(MasterStageJsonTest, ExtraKeyReadsAsIfAbsent) {
  auto plain = OnlyRecord(R"({"id": 1, "red": 3, "next": -1})");
  auto extra = OnlyRecord(R"({"id": 1, "red": 3, "name": "first", "next": -1, "speed": {"x": 1}})");
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->red, plain->red);
  EXPECT_EQ(extra->next, plain->next);
  EXPECT_EQ(extra->redPos, plain->redPos);
}

// What counts is the value, not how it is written: 1.0 and 2e0 are whole and fit an integer field,
// while 2.5 is refused in the cases below.
TEST(MasterStageJsonTest, IntegersReadAsFloatsAndWholeFloatsAsIntegers) {
  auto s = OnlyRecord(R"({"id": 1.0, "generateX": 3, "red": 2e0})");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->id, 1);
  EXPECT_EQ(s->generateX, 3.0f);
  EXPECT_EQ(s->red, 2);
}

TEST(MasterStageJsonTest, BadTextFailsNamingThePlace) {
  // Only the start of the reason is compared, so the JSON library's longer wording may follow it.
  struct Case {
    std::string text;
    std::string reasonStart;
  };
  // Syntax errors give a line and column counted from 1; a wrong value gives a path whose indexes
  // count from 0, so /masterArray/1/red is in the second record. 4294967296 is 2^32, which would
  // become 0 if cut to 32 bits, and 1e300 fits a double but not a float. In the nesting case the
  // brace is level 1 and the brackets start at column 17, so the 64th bracket, at column 80, opens
  // level 65. The NUL case passes its length of 39, since a string built from the bare literal
  // would end at the NUL.
  const Case cases[] = {
      {"{\"masterArray\": [\n  {\"id\": 1},\n  {\"id\": ,}\n]}", "line 3, column 10: syntax error"},
      {"", "line 1, column 1: syntax error"},
      {R"({"masterArray": [{"id": 1}, {"id": 2, "red": "3"}]})",
       "/masterArray/1/red: type must be number, but is string"},
      {R"({"masterArray": [{"id": 1, "redPos": {"x": true}}]})",
       "/masterArray/0/redPos/x: type must be number, but is boolean"},
      {R"({"masterArray": [{"id": 1, "greenPos": [1, 2, 3]}]})",
       "/masterArray/0/greenPos: type must be object, but is array"},
      {R"({"masterArray": [{"id": 1, "red": 2.5}]})",
       "/masterArray/0/red: type must be an integer, but is 2.5"},
      {R"({"masterArray": [{"id": 4294967296}]})", "/masterArray/0/id: number 4294967296 is out of range"},
      {R"({"masterArray": [{"generateX": 1e300}]})",
       "/masterArray/0/generateX: number 1e+300 is out of range"},
      {R"({"masterArray": [7]})", "/masterArray/0: type must be object, but is number"},
      {R"({"masterArray": {"id": 1}})", "/masterArray: type must be array, but is object"},
      {R"([{"id": 1}])", "top level: type must be object, but is array"},
      // Beyond double range the JSON library throws out_of_range, not a parse error.
      {R"({"masterArray": [{"id": 1, "generateX": 1e999}]})",
       "line 1, column 45: number overflow parsing '1e999'"},
      {R"({"masterArray": [{"id": 1, "redPos": {"x": -1e999}}]})",
       "line 1, column 49: number overflow parsing '-1e999'"},
      {"{\"masterArray\": " + std::string(100, '[') + "]}",
       "line 1, column 80: nesting deeper than 64 levels"},
      // Found by fuzzing the reader as it was: a bare number beyond range, and a DEL the
      // JSON library quotes raw.
      {"7e777", "line 1, column 5: number overflow parsing '7e777'"},
      {"\x7f", "line 1, column 1: syntax error while parsing value - invalid literal; last read: '\\x7f'"},
      // The JSON library reads a NUL as the end of the text ("unexpected end of input").
      {std::string("{\"masterArray\": [{\"id\": 1,\0 \"red\": 2}]}", 39), "line 1, column 27: a NUL byte"},
  };
  // EXPECT rather than ASSERT, so one failing case does not hide those after it.
  for (const Case& c : cases) {
    std::string reason = ReadError(c.text);
    EXPECT_TRUE(reason.starts_with(c.reasonStart)) << c.text << "\n  gave: " << reason;
  }
}

TEST(MasterStageJsonTest, FailedReadLeavesTheGivenTableAsItWas) {
  auto table = MasterStageCollection::LoadFromJson(R"({"masterArray": [{"id": 1}]})");
  // This overload fills a table that already exists. The new text is valid JSON and fails only at
  // a field's type, so the old records must survive a fault found that late.
  EXPECT_THROW(MasterStageCollection::LoadFromJson(table, R"({"masterArray": [{"id": "x"}]})"),
               MasterDataError);
  ASSERT_EQ(table->GetAll().size(), 1u);
  EXPECT_NE(table->Get(1), nullptr);
}

// Reads through real files in the scratch folder. LoadError returns the whole what(), file name
// included, where ReadError gives the reason alone.
class StageFileTest : public support::ScratchFolderTest {
 protected:
  static std::string LoadError(const std::string& path) {
    try {
      MasterStageCollection::LoadFromFile(path);
    } catch (const MasterDataError& e) {
      return e.what();
    }
    return "(no error)";
  }
};

TEST_F(StageFileTest, GoodFileLoads) {
  auto table =
      MasterStageCollection::LoadFromFile(Write("ok.json", R"({"masterArray": [{"id": 1, "next": -1}]})"));
  ASSERT_NE(table->Get(1), nullptr);
  EXPECT_EQ(table->Get(1)->next, -1);
}

TEST_F(StageFileTest, FaultsNameTheFileAndThePlace) {
  std::string missing = (dir / "missing.json").string();
  EXPECT_EQ(LoadError(missing), "Failed to load stage table '" + missing +
                                    "': cannot open the file (No such file or directory).");
  EXPECT_EQ(LoadError(dir.string()), "Failed to load stage table '" + dir.string() + "': it is a directory.");

  // The third line has six blanks before "oops", hence column 7. The rest of the message is the
  // JSON library's wording, so only the start is compared.
  std::string bad = Write("bad.json", "{\"masterArray\": [\n  {\"id\": 1,\n      oops}\n]}");
  EXPECT_TRUE(
      LoadError(bad).starts_with("Failed to load stage table '" + bad + "': line 3, column 7: syntax error"))
      << LoadError(bad);

  // The reader words this reason itself, so the whole message is pinned, closing full stop
  // included.
  std::string wrong = Write("wrong.json", R"({"masterArray": [{"id": 1}, {"id": 2, "red": "3"}]})");
  EXPECT_EQ(LoadError(wrong), "Failed to load stage table '" + wrong +
                                  "': /masterArray/1/red: type must be number, but is string.");
}

TEST_F(StageFileTest, FaultMessageIsOneLine) {
  // Three ways to spoil a one-line message: a raw line break inside a JSON string, a line break in
  // the file's name, and 10 MiB of blanks before the bad character, which must not be quoted
  // whole.
  const std::string cases[] = {
      Write("bad.json", "{\"masterArray\": [\n\"a\nb\"]}"),
      Write("line\nbreak.json", "{"),
      Write("blanks.json", std::string(10 * 1024 * 1024, ' ') + "x"),
  };
  for (const std::string& path : cases) {
    std::string message = LoadError(path);
    EXPECT_TRUE(message.starts_with("Failed to load stage table")) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_LT(message.size(), 400u) << message.substr(0, 400);
  }
  // The name's line break must appear as a backslash and an n, not merely be dropped.
  EXPECT_NE(LoadError(cases[1]).find("line\\nbreak.json"), std::string::npos) << LoadError(cases[1]);
}

TEST_F(StageFileTest, NumberBeyondDoubleRangeNamesTheFileAndThePlace) {
  std::string huge = Write("huge.json", "{\"masterArray\": [{\"id\": 1,\n  \"red\": 2e499}]}");
  EXPECT_EQ(LoadError(huge),
            "Failed to load stage table '" + huge + "': line 2, column 14: number overflow parsing '2e499'.");
}

// /dev/zero was read up to the limit; opening a FIFO waited for a writer for ever.
TEST_F(StageFileTest, FilesThatAreNotRegularOrTooLargeAreRefusedUnread) {
  SKIP_IN_BROWSER_BUILD("/dev/zero, FIFOs and threads");
  support::FifoWatchdog fifo((dir / "fifo.json").string());
  // Without a FIFO at that path the load would fail for another reason, and the case would prove
  // nothing.
  ASSERT_TRUE(fifo.Made());
  const std::string huge = Write("huge.json", "");
  // One byte past the limit is the smallest size that must be refused.
  std::filesystem::resize_file(huge, MasterStageCollection::MAX_FILE_BYTES + 1);  // sparse
  const std::pair<std::string, std::string> cases[] = {
      {"/dev/zero", "it is a device, not a regular file"},
      {fifo.Path(), "it is a FIFO, not a regular file"},
      {huge, "it is larger than 64 MiB"},
  };
  for (const auto& [path, why] : cases)
    EXPECT_EQ(LoadError(path), "Failed to load stage table '" + path + "': " + why + ".");
  // The right message is not enough: it could also come after a wait that the watchdog had to end.
  EXPECT_FALSE(fifo.Fired()) << "the load waited on the FIFO";
}
