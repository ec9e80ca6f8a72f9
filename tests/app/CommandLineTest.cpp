#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include "app/InputReplay.h"

namespace {

struct BadCase {
  std::vector<std::string> args;
  std::string fragment;  // part of the one-line message
};

TEST(CommandLineTest, GoodCommandLinesParse) {
  auto r =
      app::ParseCommandLine({"--headless", "--frames", "10", "--screenshot", "5:/tmp/a.png", "--stages",
                             "s.json", "--ads", "nofill", "--log-level", "warning", "--input", "in.jsonl"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 10);
  ASSERT_EQ(r.options.screenshots.size(), 1u);
  EXPECT_EQ(r.options.screenshots[0].frame, 5);
  EXPECT_EQ(r.options.screenshots[0].file, "/tmp/a.png");
  EXPECT_EQ(r.options.stagesFile, "s.json");
  EXPECT_EQ(r.options.ads, "nofill");
  EXPECT_EQ(r.options.logLevel, "warning");
  EXPECT_EQ(r.options.inputFile, "in.jsonl");
}

TEST(CommandLineTest, EveryAdsModeIsAccepted) {
  for (const char* mode : {"fill", "nofill", "fail", "never"}) {
    auto r = app::ParseCommandLine({"--ads", mode});
    EXPECT_EQ(r.error, "") << mode;
    EXPECT_EQ(r.options.ads, mode);
  }
}

TEST(CommandLineTest, BadCommandLinesGiveOneLineNamingTheFault) {
  const BadCase cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--frames"}, "--frames needs a number"},
      {{"--frames", "ten"}, "not 'ten'"},
      {{"--frames", "-3"}, "not '-3'"},
      {{"--screenshot", "x.png"}, "N:FILE.png"},
      {{"--screenshot", "0:x.png"}, "N:FILE.png"},
      {{"--screenshot", "3:"}, "N:FILE.png"},
      {{"--ads", "maybe"}, "fill, nofill, fail or never"},
      {{"--log-level", "debug"}, "info, warning or error"},
      {{"--stages"}, "--stages needs a file"},
  };
  for (const BadCase& c : cases) {
    auto r = app::ParseCommandLine(c.args);
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.args[0] << " gave: " << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

TEST(InputReplayTest, EventsComeOutInTheirFrames) {
  auto replay = app::InputReplay::Parse(
      "{\"frame\":2,\"type\":\"down\",\"x\":10,\"y\":20,\"pointer\":0}\n"
      "\n"
      "{\"frame\":2,\"type\":\"drag\",\"x\":15,\"y\":25}\n"
      "{\"frame\":4,\"type\":\"exit\",\"x\":1,\"y\":2,\"pointer\":1}\n",
      "in");
  std::vector<engine::PointerEvent> out;
  replay.EventsFor(1, out);
  EXPECT_TRUE(out.empty());
  replay.EventsFor(2, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, engine::PointerEvent::Type::Down);
  EXPECT_EQ(out[1].type, engine::PointerEvent::Type::Move);
  EXPECT_EQ(out[1].position, engine::Vec2(15, 25));
  out.clear();
  replay.EventsFor(4, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, engine::PointerEvent::Type::Exit);
  EXPECT_EQ(out[0].pointerId, 1);
}

TEST(InputReplayTest, BackPressesAreCountedApartFromThePointerEvents) {
  auto replay = app::InputReplay::Parse(
      "{\"frame\":3,\"type\":\"back\"}\n"
      "{\"frame\":3,\"type\":\"down\",\"x\":10,\"y\":20}\n"
      "{\"frame\":3,\"type\":\"back\"}\n"
      "{\"frame\":5,\"type\":\"back\"}\n",
      "in");
  std::vector<engine::PointerEvent> out;
  int backs = 0;
  replay.EventsFor(3, out, &backs);
  EXPECT_EQ(backs, 2);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, engine::PointerEvent::Type::Down);
  out.clear();
  backs = 0;
  replay.EventsFor(4, out, &backs);
  EXPECT_EQ(backs, 0);
  replay.EventsFor(5, out, &backs);
  EXPECT_EQ(backs, 1);
  EXPECT_TRUE(out.empty());
}

TEST(InputReplayTest, ABadLineNamesTheFileAndTheLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"{\"frame\":1,\"type\":\"down\",\"x\":1,\"y\":2}\nnot json", "line 2"},
      {"{\"frame\":1,\"type\":\"tap\",\"x\":1,\"y\":2}", "\"type\""},
      {"{\"frame\":1,\"type\":\"up\",\"y\":2}", "\"x\""},
      {"{\"frame\":0,\"type\":\"up\",\"x\":1,\"y\":2}", "\"frame\""},
      {"{\"frame\":3,\"type\":\"up\",\"x\":1,\"y\":2}\n{\"frame\":2,\"type\":\"up\",\"x\":1,\"y\":2}",
       "go back"},
  };
  for (const auto& [text, fragment] : cases) {
    try {
      app::InputReplay::Parse(text, "moves.jsonl");
      ADD_FAILURE() << "accepted: " << text;
    } catch (const std::runtime_error& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("'moves.jsonl'"), std::string::npos) << what;
      EXPECT_NE(what.find(fragment), std::string::npos) << what;
    }
  }
}

}  // namespace
