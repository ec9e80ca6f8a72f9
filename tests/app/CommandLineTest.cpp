/*
 * Checks how command-line arguments become options and how a recorded input text becomes pointer
 * events and back presses. The command-line tests pass argument lists to the parser and read the
 * error first, since the options count as a result when that text is empty. The replay tests parse
 * JSON lines, one event to a line, then ask for the events of a frame, moving forward through the
 * frames. Refusals differ between the two: the command-line parser returns its message, while the
 * replay reader throws a std::runtime_error. On both sides the tests look for a fragment of the
 * message, so its other wording may change without breaking them.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include "app/InputReplay.h"

namespace {

// One refused command line, used by two tables below. The fragment is matched with find, so it may
// sit anywhere in the message and should hold the part that tells this fault from the others.
struct BadCase {
  std::vector<std::string> args;
  std::string fragment;  // part of the one-line message
};

TEST(CommandLineTest, GoodCommandLinesParse) {
  auto r =
      app::ParseCommandLine({"--headless", "--frames", "10", "--screenshot", "5:/tmp/a.png", "--stages",
                             "s.json", "--ads", "nofill", "--log-level", "warning", "--input", "in.jsonl"});
  // An assertion that stops the test, since the options say nothing about the input once parsing
  // has failed.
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
  EXPECT_TRUE(r.options.debugOptions.empty());
  EXPECT_FALSE(r.options.gallery);
  EXPECT_TRUE(app::ParseCommandLine({"--gallery", "--headless"}).options.gallery);
}

// The split is at the last equals sign: "a=b=-7" gives the name "a=b" and the value -7, and "=0"
// gives an empty name with 0. A repeated name is kept as a second entry, not merged with the
// first. 2147483647 is the largest value of a 32-bit int; one more is refused in the table of bad
// lines.
TEST(CommandLineTest, DebugOptionsRepeatInOrderAndTheValueFollowsTheLastEquals) {
  auto r = app::ParseCommandLine({"--debug", "DebugNpcRecordMode=1", "--debug", "a=b=-7", "--debug", "=0",
                                  "--debug", "DebugNpcRecordMode=2147483647"});
  ASSERT_EQ(r.error, "");
  const std::vector<std::pair<std::string, int>> expected = {
      {"DebugNpcRecordMode", 1}, {"a=b", -7}, {"", 0}, {"DebugNpcRecordMode", 2147483647}};
  // The sizes must agree before the loop indexes both lists by the same i.
  ASSERT_EQ(r.options.debugOptions.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(r.options.debugOptions[i].name, expected[i].first);
    EXPECT_EQ(r.options.debugOptions[i].value, expected[i].second);
  }
}

// The accepted mode is kept as the text that was given. Another word, such as "maybe", is refused
// in the next test.
TEST(CommandLineTest, EveryAdsModeIsAccepted) {
  for (const char* mode : {"fill", "nofill", "fail", "never"}) {
    auto r = app::ParseCommandLine({"--ads", mode});
    EXPECT_EQ(r.error, "") << mode;
    EXPECT_EQ(r.options.ads, mode);
  }
}

TEST(CommandLineTest, BadCommandLinesGiveOneLineNamingTheFault) {
  // The screenshot bound is tried with --frames after and before --screenshot, so the two must be
  // compared whatever order they come in. The 10000-character arguments show the cut: a long text
  // keeps its start and its last 30 characters, here 28 times 'n' and "=x", with an ellipsis
  // between. Control characters must come out as visible escapes.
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
      {{"--screenshot", "50:x.png", "--frames", "3"}, "--screenshot 50:'x.png' is beyond --frames 3"},
      {{"--frames", "3", "--screenshot", "4:x.png"}, "beyond --frames 3"},
      {{"--frames", "1\n2"}, "not '1\\n2'"},
      {{"--bo\ngus"}, "unknown option '--bo\\ngus'"},
      {{"--frames", std::string(10000, '9') + "x"}, "\u2026"},
      {{"--debug"}, "--debug needs NAME=VALUE"},
      {{"--debug", "DebugNpcRecordMode"}, "not 'DebugNpcRecordMode'"},
      {{"--debug", "x="}, "not 'x='"},
      {{"--debug", "x=on"}, "not 'x=on'"},
      {{"--debug", "x=1.5"}, "not 'x=1.5'"},
      {{"--debug", "x=2147483648"}, "not 'x=2147483648'"},
      {{"--frame-stats"}, "--frame-stats needs a file"},
      {{"--frame-stats", "in.jsonl", "--input", "in.jsonl"},
       "--frame-stats would overwrite the --input file"},
      {{"--stages", "s.json", "--frame-stats", "s.json"}, "would overwrite the --stages file 's.json'"},
      {{"--record", "r.jsonl", "--frame-stats", "r.jsonl"}, "would overwrite the --record file"},
      // Option text in a message is quoted as the readers quote input: escaped, cut short.
      {{"--debug", "a\nE forged line"}, "not 'a\\nE forged line'"},
      {{"--debug", std::string(10000, 'n') + "=x"}, "n\u2026" + std::string(28, 'n') + "=x'"},
      // A name is logged when it is set: one that holds a control character is refused.
      {{"--debug", "a\nE forged=1"}, "--debug needs a NAME without control characters, not 'a\\nE forged'"},
      {{"--debug", "\x1b[2J=1"}, "without control characters, not '\\x1b[2J'"},
      {{"--debug",
        "\xC2\x9B"
        "2J=1"},
       "without control characters, not '\\u009b2J'"},
      {{"--data-dir"}, "--data-dir needs a folder"},
  };
  for (const BadCase& c : cases) {
    auto r = app::ParseCommandLine(c.args);
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.args[0] << " gave: " << r.error;
    // Several arguments hold a line break, which would split the message in two if it were printed
    // raw.
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
    // Holds for the 10000-character arguments too, so a quoted text has to be shortened before it
    // goes into the message.
    EXPECT_LT(r.error.size(), 200u);
  }
}

TEST(CommandLineTest, EveryValueMayFollowItsNameAfterAnEqualsSign) {
  struct Case {
    std::vector<std::string> joined, apart;
  };
  // Each joined form must parse to exactly what its two-word form gives.
  const Case cases[] = {
      {{"--frames=10"}, {"--frames", "10"}},
      {{"--input=in.jsonl"}, {"--input", "in.jsonl"}},
      {{"--screenshot=5:a=b.png"}, {"--screenshot", "5:a=b.png"}},
      {{"--stages=s.json"}, {"--stages", "s.json"}},
      {{"--ads=never"}, {"--ads", "never"}},
      {{"--record=out.jsonl"}, {"--record", "out.jsonl"}},
      {{"--frame-stats=f.csv"}, {"--frame-stats", "f.csv"}},
      {{"--data-dir=/tmp/p"}, {"--data-dir", "/tmp/p"}},
      {{"--debug=a=b=3"}, {"--debug", "a=b=3"}},
      {{"--log-level=error"}, {"--log-level", "error"}},
      {{"--frames=4", "--frames", "5"}, {"--frames", "4", "--frames", "5"}},
  };
  // Compares the options that take a value; the flags are left out. Only the first screenshot and
  // the first debug option are compared, which is enough while no case gives more than one. The
  // sizes are compared first, so index 0 exists on both sides when it is read. A new option with a
  // value needs its field added here, or its case would pass whatever was parsed.
  auto same = [](const app::Options& a, const app::Options& b) {
    return a.frames == b.frames && a.inputFile == b.inputFile &&
           a.screenshots.size() == b.screenshots.size() &&
           (a.screenshots.empty() || (a.screenshots[0].frame == b.screenshots[0].frame &&
                                      a.screenshots[0].file == b.screenshots[0].file)) &&
           a.stagesFile == b.stagesFile && a.ads == b.ads && a.recordFile == b.recordFile &&
           a.frameStatsFile == b.frameStatsFile && a.dataDir == b.dataDir && a.logLevel == b.logLevel &&
           a.debugOptions.size() == b.debugOptions.size() &&
           (a.debugOptions.empty() || (a.debugOptions[0].name == b.debugOptions[0].name &&
                                       a.debugOptions[0].value == b.debugOptions[0].value));
  };
  for (const Case& c : cases) {
    auto joined = app::ParseCommandLine(c.joined);
    auto apart = app::ParseCommandLine(c.apart);
    // Both errors are checked before the comparison, because two refused lines could otherwise
    // leave equal options and pass.
    ASSERT_EQ(joined.error, "") << c.joined[0];
    ASSERT_EQ(apart.error, "") << c.apart[0];
    EXPECT_TRUE(same(joined.options, apart.options)) << c.joined[0];
  }
  // The value's own '=' stays in it, and the value is not the next argument.
  auto r = app::ParseCommandLine({"--screenshot=5:a=b.png", "--headless"});
  // The first equals sign ends the option's name, leaving "5:a=b.png" as the value: frame 5 and
  // file "a=b.png". The argument after it is then read as an option of its own.
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.screenshots[0].file, "a=b.png");
  EXPECT_TRUE(r.options.headless);
}

// An equals sign with nothing after it is an empty value, which differs from a missing one:
// "--headless=" is refused although "--headless" alone is right. In {"--frames=x", "10"} the fault
// must name 'x', so the parser may not fall back on the next argument.
TEST(CommandLineTest, AnEqualsSignGivesNoValueToAFlagAndNoneToAnEmptyOne) {
  const BadCase cases[] = {
      {{"--headless=x"}, "--headless takes no value, not 'x'"},
      {{"--headless="}, "--headless takes no value, not ''"},
      {{"--autoplay=1"}, "--autoplay takes no value"},
      {{"--gallery=yes"}, "--gallery takes no value"},
      {{"--help=me"}, "--help takes no value"},
      {{"--version=2"}, "--version takes no value"},
      {{"--frames="}, "not ''"},
      {{"--frames=x", "10"}, "not 'x'"},
      {{"--input="}, "--input needs a file"},
      {{"--record="}, "--record needs a file"},
      {{"--frame-stats="}, "--frame-stats needs a file"},
      {{"--stages="}, "--stages needs a file"},
      {{"--data-dir="}, "--data-dir needs a folder"},
      {{"--ads="}, "fill, nofill, fail or never"},
      {{"--debug=x"}, "not 'x'"},
      {{"--bogus=1"}, "unknown option '--bogus=1'"},
  };
  for (const BadCase& c : cases) {
    auto r = app::ParseCommandLine(c.args);
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.args[0] << " gave: " << r.error;
  }
}

// The cases change one thing at a time from the empty command line, apart from the second, which
// joins three options that together still leave the answer true. Any one of the options in the
// false cases is enough to turn it, even without --headless.
TEST(CommandLineTest, OnlyAWindowedRunThatNothingScriptsKeepsProgressInThePlayersFolder) {
  struct Case {
    std::vector<std::string> args;
    bool players;
  };
  const Case cases[] = {
      {{}, true},
      {{"--ads", "nofill", "--log-level", "warning", "--debug", "a=1"}, true},
      {{"--gallery"}, true},
      {{"--headless"}, false},
      {{"--frames", "100"}, false},
      {{"--input", "in.jsonl"}, false},
      {{"--screenshot", "5:a.png"}, false},
      {{"--stages", "s.json"}, false},
      {{"--autoplay"}, false},
      {{"--record", "out.jsonl"}, false},
  };
  for (const Case& c : cases) {
    auto r = app::ParseCommandLine(c.args);
    ASSERT_EQ(r.error, "");
    // Prints the whole list, since the first case has no arguments and an args[0] would read past
    // its end.
    EXPECT_EQ(app::UsesPlayersDataFolder(r.options), c.players) << ::testing::PrintToString(c.args);
  }
}

// The last frame itself counts as within the run: 3 of 3 passes here, while 4 of 3 is refused in
// the table of bad lines.
TEST(CommandLineTest, AScreenshotWithinTheRunIsAccepted) {
  auto r = app::ParseCommandLine({"--frames", "3", "--screenshot", "3:x.png"});
  EXPECT_EQ(r.error, "");
  // Without --frames the run may last any number of frames.
  EXPECT_EQ(app::ParseCommandLine({"--screenshot", "5000:x.png"}).error, "");
}

// The blank line between events is skipped, "drag" comes out as a Move, and "pointer" may be left
// out. Two events of the same frame keep the order of their lines.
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
  // Emptied so that the next count is of frame 4 alone.
  out.clear();
  replay.EventsFor(4, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, engine::PointerEvent::Type::Exit);
  EXPECT_EQ(out[0].pointerId, 1);
}

// The count comes back through the optional third argument, and a back press needs no position.
// Frame 3 has one press on each side of a "down", so the two presses must be added up while the
// pointer event still comes through alone.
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
  // Reset so that frame 4, which has no events, is shown to add nothing; the same zero then serves
  // as the start for frame 5.
  backs = 0;
  replay.EventsFor(4, out, &backs);
  EXPECT_EQ(backs, 0);
  replay.EventsFor(5, out, &backs);
  EXPECT_EQ(backs, 1);
  EXPECT_TRUE(out.empty());
}

TEST(InputReplayTest, ABadLineNamesTheFileAndTheLine) {
  // 10 * 1024 * 1024 is 10485760 spaces, so the 'n' stands in column 10485761. The text could
  // still become "null" there; the 'o' in column 10485762 rules that out, and that is the column
  // the message names.
  const std::string longLine = std::string(10 * 1024 * 1024, ' ') + "nope";
  // The sizes of the numbers pick different checks: -1e39 fits a double but not a float, whose
  // limit is about 3.4e38, so it is out of range, while 1e999 does not even fit a double and fails
  // as JSON. The NUL case passes its length, 37 characters and the NUL, because a string built
  // from the bare literal would end before it.
  const std::pair<std::string, std::string> cases[] = {
      // Numbers are checked as doubles, before they become integers (undefined out of range).
      {"{\"frame\":1e300,\"type\":\"down\",\"x\":1,\"y\":2}", "\"frame\" must be a whole number from 1"},
      {"{\"frame\":-1e300,\"type\":\"down\",\"x\":1,\"y\":2}", "\"frame\" must be a whole number from 1"},
      {"{\"frame\":2.5,\"type\":\"down\",\"x\":1,\"y\":2}", "\"frame\" must be a whole number"},
      {"{\"frame\":1,\"type\":\"down\",\"x\":1,\"y\":2,\"pointer\":1e10}",
       "\"pointer\" must be a whole number"},
      {"{\"frame\":1,\"type\":\"down\",\"x\":1,\"y\":2,\"pointer\":-1e10}",
       "\"pointer\" must be a whole number"},
      {"{\"frame\":1,\"type\":\"down\",\"x\":1,\"y\":2,\"pointer\":1.5}",
       "\"pointer\" must be a whole number"},
      {"{\"frame\":1,\"type\":\"down\",\"x\":1e300,\"y\":2}", "\"x\" is out of range"},
      {"{\"frame\":1,\"type\":\"down\",\"x\":1,\"y\":-1e39}", "\"y\" is out of range"},
      {"{\"frame\":1,\"type\":\"down\",\"x\":1e999,\"y\":2}", "line 1, column 34: not JSON (number overflow"},
      // Outside text in the message is escaped and cut: the message stays one short line.
      {"{\"frame\":1,\"type\":\"do\\nwn\",\"x\":1,\"y\":2}", "not 'do\\nwn'"},
      {longLine, "line 1, column 10485762: not JSON"},
      // Found by fuzzing the reader as it was: the library's out_of_range got through, and a
      // DEL reached the message raw.
      {"1e700", "line 1, column 5: not JSON (number overflow parsing '1e700')"},
      {"\x7f",
       "line 1, column 1: not JSON (syntax error while parsing value - invalid literal; last read: '\\x7f')"},
      // The JSON library reads a NUL as the end of the text: the line with one after it passed.
      {std::string("{\"frame\":1,\"type\":\"down\",\"x\":1,\"y\":2}\0", 38),
       "line 1, column 38: not JSON (a NUL byte"},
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
      // Reached only when Parse returned without throwing. An exception that is not a
      // std::runtime_error passes the handler by and fails the test as well, so errors of the JSON
      // library must be turned into that type.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const std::runtime_error& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("'moves.jsonl'"), std::string::npos) << what;
      EXPECT_NE(what.find(fragment), std::string::npos) << what;
      EXPECT_EQ(what.find('\n'), std::string::npos) << what;
      // The line of over ten million characters must not be copied into the message. The failure
      // text is cut to 300 characters for the same reason.
      EXPECT_LT(what.size(), 300u) << what.substr(0, 300);
    }
  }
}

}  // namespace

// What counts is the value, not the spelling: 3.0 and 2e0 are whole, whereas 2.5 is refused above.
// The second line takes the ends of the 32-bit range, the largest frame and the lowest pointer id,
// which must survive the step from double to integer unchanged. Positions may be fractions or
// negative.
TEST(InputReplayTest, WholeNumbersWrittenAsFloatsAreAccepted) {
  auto replay = app::InputReplay::Parse(
      "{\"frame\":3.0,\"type\":\"down\",\"x\":0.5,\"y\":-2,\"pointer\":2e0}\n"
      "{\"frame\":2147483647,\"type\":\"up\",\"x\":0,\"y\":0,\"pointer\":-2147483648}\n",
      "in");
  std::vector<engine::PointerEvent> out;
  replay.EventsFor(3, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].pointerId, 2);
  EXPECT_EQ(out[0].position, engine::Vec2(0.5f, -2));
  out.clear();
  replay.EventsFor(2147483647, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].pointerId, -2147483648);
}

// Load has to tell what a path is before it reads it: /dev/zero gives bytes without end, so
// reading it to its end would never finish. The last path holds a line break, which the message
// must show escaped, as it does for text from inside a file.
TEST(InputReplayTest, FilesThatAreNoReplayAreRefusedNamingTheFile) {
  const std::pair<std::string, std::string> cases[] = {
      {::testing::TempDir(), "it is a directory"},
      {"/dev/zero", "it is a device, not a regular file"},
      {"/nonexistent/in\nput.jsonl", "'/nonexistent/in\\nput.jsonl': cannot open the file"},
  };
  for (const auto& [path, fragment] : cases) {
    try {
      app::InputReplay::Load(path);
      ADD_FAILURE() << "accepted: " << path;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
    }
  }
}
