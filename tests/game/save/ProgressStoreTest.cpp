// The progress store on a real folder: a fresh start, a kept record, and files that do not read,
// which are never lost.
#include "game/save/ProgressStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/save/JsonSaver.h"
#include "tests/game/save/SaveFolder.h"

namespace {

using engine::LogLevel;
using nlohmann::json;

// Drives a ProgressStore through Open, RecordClear and SetSound, then compares the bytes on disk,
// the record in memory and the number of log lines. Each test opens the store before changing the
// record, since Open picks the folder and replaces what was in memory. WriteRecord and Decoded go
// around the store, straight to the encryption, so a test can plant a file and see what a save
// really wrote.
class ProgressStoreTest : public SaveFolder {
 protected:
  /// The record in the folder's file as save_file decode would print it.
  std::string Decoded() const {
    // The cipher is built anew on each call, so it follows the settings in force at that moment.
    Utils::SaveCipher cipher(Utils::SaveSettings::FromEnvironment());
    return Utils::SaveCodec::Decode(Read(ProgressStore::FILE_NAME), cipher).dump();
  }
  // Takes plain JSON rather than a ProgressRecord, so that tests can plant contents the record's
  // own writer would not produce, such as a later version.
  void WriteRecord(const nlohmann::json& record) const {
    Write(ProgressStore::FILE_NAME, Utils::JsonSaver::GetBytesOfSaveDataWithEncrypt(record));
  }
  std::size_t Lines(LogLevel level) const { return log.Texts(level).size(); }

  ProgressStore store;
};

TEST_F(ProgressStoreTest, WithoutAFolderNothingIsWrittenAndOpeningAgainStartsAfresh) {
  store.Open(std::nullopt);
  store.RecordClear({.id = 1, .stars = 3, .lost = 0});
  store.SetSound(false);
  EXPECT_NE(store.Record().Find(1), nullptr);
  EXPECT_TRUE(Files().empty());
  store.Open(std::nullopt);
  EXPECT_EQ(store.Record().Find(1), nullptr);
  EXPECT_TRUE(store.Record().sound);
  EXPECT_TRUE(log.Texts(LogLevel::Info).empty());
}

TEST_F(ProgressStoreTest, AMissingOrEmptyFileIsAFreshStartWithoutAWordAndNoFileIsMade) {
  store.Open(Dir());
  EXPECT_TRUE(store.Record().cleared.empty());
  EXPECT_TRUE(Files().empty()) << "opening creates nothing";
  // A file of zero bytes, which counts as no progress yet and not as an unreadable file.
  Write(ProgressStore::FILE_NAME, {});
  store.Open(Dir());
  EXPECT_TRUE(store.Record().cleared.empty());
  EXPECT_EQ(Lines(LogLevel::Info) + Lines(LogLevel::Warning) + Lines(LogLevel::Error), 0u);
}

TEST_F(ProgressStoreTest, EachBetterResultIsSavedAndTheNextRunReadsItBack) {
  store.Open(Dir());
  store.RecordClear({.id = 2, .stars = 2, .lost = 3});
  EXPECT_EQ(Decoded(), R"({"cleared":[{"id":2,"lost":3,"stars":2}],"sound":true,"version":1})");
  const engine::Bytes before = Read(ProgressStore::FILE_NAME);
  // Neither field improves on the saved entry (1 star against 2, 5 lost against 3), so there is no
  // change to save.
  store.RecordClear({.id = 2, .stars = 1, .lost = 5});
  EXPECT_EQ(Read(ProgressStore::FILE_NAME), before) << "a worse result writes nothing";
  store.RecordClear({.id = 1, .stars = 3, .lost = 0});
  store.SetSound(false);

  // A second store has only the file to go by, so what it holds must have been saved.
  ProgressStore next;
  next.Open(Dir());
  EXPECT_EQ(next.Record().cleared, store.Record().cleared);
  EXPECT_FALSE(next.Record().sound);
  // The record is the only file left: saving leaves no temporary file behind, and no copy is kept
  // of a file that read well.
  EXPECT_EQ(Files(), std::vector<std::string>{ProgressStore::FILE_NAME});
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

struct Unreadable {
  const char* what;
  // Run inside the loop, not while the table is built, because the folder is emptied before each
  // case.
  std::function<void()> write;
};

TEST_F(ProgressStoreTest, AFileThatDoesNotReadIsAFreshStartWithOneErrorAndIsKeptWhenANewOneReplacesIt) {
  const Unreadable cases[] = {
      {"not a save file",
       [this] {
         Write(ProgressStore::FILE_NAME, {'h', 'e', 'l', 'l', 'o'});
       }},
      {"another game's record",
       [this] {
         WriteRecord({{"name", "player"}, {"stage", 4}});
       }},
      {"a later format",
       [this] {
         WriteRecord({{"version", 2}, {"cleared", json::array()}});
       }},
      {"stars out of range",
       [this] {
         // The extra pair of braces makes cleared an array holding one object.
         WriteRecord({{"version", 1}, {"cleared", {{{"id", 1}, {"stars", 5}, {"lost", 0}}}}});
       }},
      {"another pass phrase",
       [this] {
         SetPassPhrase("not the game's own pass phrase");
         WriteRecord({{"version", 1}, {"cleared", {{{"id", 1}, {"stars", 3}, {"lost", 0}}}}});
         // Restores the settings before the store opens the file, so that it is written under one
         // pass phrase and read under another.
         ClearSettings();
       }},
  };
  for (const Unreadable& c : cases) {
    SCOPED_TRACE(c.what);
    // The store is shared by the cases, so folder and log are emptied here; a copy or log line
    // from the case before would upset the checks below.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    log.Clear();
    c.write();
    const engine::Bytes bad = Read(ProgressStore::FILE_NAME);

    store.Open(Dir());
    EXPECT_TRUE(store.Record().cleared.empty());
    ASSERT_EQ(Lines(LogLevel::Error), 1u);
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(log.Texts(LogLevel::Error)[0].rfind(Utils::JsonSaver::ERROR_PREFIX, 0), 0u)
        << log.Texts(LogLevel::Error)[0];
    store.SetSound(true);  // no change: nothing saved
    EXPECT_EQ(Read(ProgressStore::FILE_NAME), bad) << "left as it was until a save replaces it";

    store.RecordClear({.id = 3, .stars = 1, .lost = 7});
    EXPECT_EQ(Read(std::string(ProgressStore::FILE_NAME) + ProgressStore::KEPT_SUFFIX), bad);
    EXPECT_EQ(Decoded(), R"({"cleared":[{"id":3,"lost":7,"stars":1}],"sound":true,"version":1})");
    EXPECT_EQ(Lines(LogLevel::Warning), 1u) << "the copy is named once";
    // Copying again here would overwrite the unreadable bytes with the good record just saved, and
    // the original would be gone.
    store.RecordClear({.id = 4, .stars = 1, .lost = 7});
    EXPECT_EQ(Read(std::string(ProgressStore::FILE_NAME) + ProgressStore::KEPT_SUFFIX), bad)
        << "the next save leaves the copy alone";
    EXPECT_EQ(Lines(LogLevel::Warning), 1u);
    EXPECT_EQ(Lines(LogLevel::Error), 1u);
  }
}

TEST_F(ProgressStoreTest, WhenNoCopyCanBeMadeTheUnreadableFileStaysAndProgressStaysInMemory) {
  Write(ProgressStore::FILE_NAME, {1, 2, 3});
  // A folder where the copy would go: copying onto it fails.
  std::filesystem::create_directories(folder /
                                      (std::string(ProgressStore::FILE_NAME) + ProgressStore::KEPT_SUFFIX));
  store.Open(Dir());
  store.RecordClear({.id = 1, .stars = 2, .lost = 1});
  // With no copy made, saving would destroy the only version of these bytes, so the store gives up
  // the folder instead of the file.
  EXPECT_EQ(Read(ProgressStore::FILE_NAME), (engine::Bytes{1, 2, 3}));
  EXPECT_NE(store.Record().Find(1), nullptr);
  EXPECT_FALSE(store.Folder()) << "memory only from then on";
  ASSERT_EQ(Lines(LogLevel::Error), 2u) << "the file that did not read, the copy that could not be made";
  EXPECT_NE(log.Texts(LogLevel::Error)[1].find("is left as it is"), std::string::npos);
}

TEST_F(ProgressStoreTest, ASaveThatFailsIsLoggedAndTheNextChangeSavesAgain) {
  store.Open(Dir());
  // Removed after Open, so the folder is known to the store but the write itself fails.
  std::filesystem::remove_all(folder);
  store.RecordClear({.id = 1, .stars = 2, .lost = 1});
  ASSERT_EQ(Lines(LogLevel::Error), 1u);
  EXPECT_EQ(log.Texts(LogLevel::Error)[0].rfind("Failed to save the progress: ", 0), 0u);
  EXPECT_NE(store.Record().Find(1), nullptr) << "kept in memory";
  std::filesystem::create_directories(folder);
  // A save writes the whole record, not just the change, so stage 1 from the failed save reaches
  // the file together with stage 2.
  store.RecordClear({.id = 2, .stars = 2, .lost = 1});
  EXPECT_EQ(
      Decoded(),
      R"({"cleared":[{"id":1,"lost":1,"stars":2},{"id":2,"lost":1,"stars":2}],"sound":true,"version":1})");
}

}  // namespace
