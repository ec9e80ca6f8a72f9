#include "game/save/SaveFileFuzz.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

int Feed(std::string_view input) {
  return Utils::SaveFileFuzz::TestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

}  // namespace

// Both kinds of input reach the loader's checks: files at the cipher, plain text at the reader.
TEST(SaveFileFuzzTest, FilesMeetTheCipherAndPlainTextMeetsTheRecordReader) {
  engine::CaptureLogSink log;
  EXPECT_EQ(Feed(std::string(33, 'x')), 0);
  EXPECT_NE(log.Entries().at(0).text.find("16-byte blocks"), std::string::npos) << log.Entries().at(0).text;

  log.Clear();
  EXPECT_EQ(Feed(std::string("\0{\"version\":\"one\"}", 18)), 0);
  EXPECT_NE(log.Entries().at(0).text.find("type must be number"), std::string::npos)
      << log.Entries().at(0).text;

  log.Clear();
  EXPECT_EQ(Feed(std::string("\0{\"version\":2,\"counters\":{\"keys\":[\"a\"],\"values\":[1]}}", 53)), 0);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());  // a good record for each reader

  log.Clear();
  EXPECT_EQ(Feed(""), 0);
  EXPECT_EQ(log.Texts(engine::LogLevel::Info).at(0), "JsonSaver no data");
}
