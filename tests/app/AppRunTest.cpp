// The tridrop executable run as a player or a script would run it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/AppRun.h"
#include "tests/support/FifoWatchdog.h"

namespace {

using apprun::PixelAt;
using apprun::RunResult;
using apprun::RunTridrop;
using apprun::TempPath;

TEST(AppRunTest, HeadlessRunLogsTheFirstSceneChangeAndExitsCleanly) {
  RunResult r = RunTridrop("--headless --frames 10");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("I <color=yellow>->InitializeScene</color>\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("E "), std::string::npos) << "no errors on a clean start: " << r.out;
}

TEST(AppRunTest, BadArgumentsAndFilesStopWithOneLineAndStatusTwo) {
  std::string bad = TempPath("bad_stages.json");
  std::ofstream(bad) << "{\"masterArray\": [ {\"id\": 1,, } ]}";
  std::string unchecked = TempPath("unchecked_stages.json");
  std::ofstream(unchecked) << "{\"masterArray\": [ {\"id\": 2, \"next\": -1, \"totalBall\": 3, \"red\": 1,"
                              " \"redPos\": {\"x\": 4, \"y\": 0, \"z\": 0}} ]}";
  std::string overflow = TempPath("overflow_stages.json");
  std::ofstream(overflow) << R"({"masterArray": [{"id": 1, "generateX": 1e999}]})";
  const std::pair<std::string, std::string> cases[] = {
      {"--wat", "unknown option '--wat'"},
      {"--headless --frames 1 --stages /nonexistent/stages.json", "/nonexistent/stages.json"},
      {"--headless --frames 1 --stages " + bad, "line 1"},
      {"--headless --frames 1 --stages " + unchecked, "id 1"},
      {"--headless --frames 1 --stages " + overflow,
       "'" + overflow + "': line 1, column 45: number overflow parsing '1e999'"},
      {"--headless --frames 1 --stages \"$(printf '/nonexistent/a\\nb.json')\"", "'/nonexistent/a\\nb.json'"},
      {"--headless --frames 1 --stages /dev/zero", "'/dev/zero': it is a device, not a regular file"},
      {"--headless --frames 1 --input /nonexistent/moves.jsonl", "/nonexistent/moves.jsonl"},
      {"--headless --frames 1 --input " + ::testing::TempDir(), "it is a directory"},
      {"--headless --frames 1 --input /dev/zero", "'/dev/zero': it is a device, not a regular file"},
      {"--headless --frames 3 --screenshot 50:" + TempPath("late.png"), "is beyond --frames 3"},
      {"--headless --frames 1 --screenshot 1:/nonexistent/dir/x.png",
       "cannot write screenshot '/nonexistent/dir/x.png': No such file or directory"},
      {"--headless --frames 1 --debug DebugNpcRecordMode", "--debug needs NAME=VALUE"},
      {"--headless --frames 1 --frame-stats /nonexistent/dir/f.csv",
       "Failed to write the frame stats '/nonexistent/dir/f.csv': No such file or directory."},
      {"--headless --frames 1 --data-dir " + bad, "cannot keep progress in '" + bad + "': Not a directory"},
  };
  for (const auto& [args, fragment] : cases) {
    RunResult r = RunTridrop(args);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.out;
    EXPECT_NE(r.out.find(fragment), std::string::npos) << args << "\n" << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << "\n" << r.out;
  }
}

TEST(AppRunTest, AWindowWithNoDisplayToShowItStopsWithOneLineAndStatusTwo) {
  // SDL would fall back to an invisible window and play there for ever; --frames ends a run that
  // wrongly finds a display instead.
  const std::pair<std::string, std::string> cases[] = {
      {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9999",
       "none answers at DISPLAY or WAYLAND_DISPLAY"},
  };
  for (const auto& [environment, why] : cases) {
    for (const std::string args : {"--frames 1", "--frames 1 --autoplay"}) {
      ProgramRun r = RunProgram(environment + " " + TRIDROP_BINARY + " " + args);
      EXPECT_EQ(r.status, 2) << environment << "\n" << r.out;
      EXPECT_EQ(r.out, "tridrop: Failed to open the window: there is no display (" + why + ").\n")
          << environment;
    }
  }
  // Asked for by name, the invisible window is there for tests and pictures, and headless runs
  // need no display at all.
  for (const std::string environment : {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen",
                                        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"}) {
    const std::string args =
        environment.find("offscreen") != std::string::npos ? " --frames 3" : " --headless --frames 3";
    ProgramRun r = RunProgram(environment + " " + TRIDROP_BINARY + args);
    EXPECT_EQ(r.status, 0) << environment << "\n" << r.out;
    EXPECT_NE(r.out.find("I <color=yellow>->InitializeScene</color>"), std::string::npos) << r.out;
  }
}

TEST(AppRunTest, ASubmitLineOfAnInputFilePressesPlayOnTheTitleAsEnterWould) {
  const std::string moves = TempPath("submit.jsonl");
  // Frame 60: the title has settled and PLAY is past its debounce; frame 61 is under the cover.
  std::ofstream(moves) << "{\"frame\":60,\"type\":\"submit\"}\n{\"frame\":61,\"type\":\"submit\"}\n";
  RunResult r = RunTridrop("--headless --frames 150 --input " + moves);
  EXPECT_EQ(r.status, 0) << r.out;
  const std::string change = "I <color=yellow>TitleScene->GameScene</color>\n";
  const std::size_t at = r.out.find(change);
  EXPECT_NE(at, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(change, at + 1), std::string::npos) << "one press of PLAY: " << r.out;
}

TEST(AppRunTest, AScreenshotFileCheckedAtStartIsNotLeftBehindByAFailedRun) {
  std::string shot = TempPath("never.png");
  std::filesystem::remove(shot);
  RunResult r =
      RunTridrop("--headless --frames 1 --screenshot 1:" + shot + " --stages /nonexistent/stages.json");
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_FALSE(std::filesystem::exists(shot));
}

// --record emptied its file at once, and a start refused after that (a bad stage table) left a
// recording of the last run empty. The frame stats' file is made at the same moment.
TEST(AppRunTest, ARefusedStartLeavesTheRecordingAndTheFrameStatsAsTheyWere) {
  const std::string record = TempPath("kept.jsonl");
  const std::string stats = TempPath("kept.csv");
  const std::string bad = TempPath("refused_stages.json");
  std::ofstream(bad) << "{\"masterArray\": [ {\"id\": 1,, } ]}";
  const std::string refused[] = {
      "--stages " + bad,
      "--stages /nonexistent/stages.json",
      "--input /nonexistent/moves.jsonl",
      "--screenshot 1:/nonexistent/dir/x.png",
  };
  auto contents = [](const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (const std::string& why : refused) {
    std::ofstream(record) << "{\"frame\":1,\"type\":\"back\"}\n";
    std::ofstream(stats) << "frame,cpu_ms,allocations\n1,2.000,3\n";
    RunResult r =
        RunTridrop("--headless --frames 1 --record " + record + " --frame-stats " + stats + " " + why);
    EXPECT_EQ(r.status, 2) << why << "\n" << r.out;
    EXPECT_EQ(contents(record), "{\"frame\":1,\"type\":\"back\"}\n") << why;
    EXPECT_EQ(contents(stats), "frame,cpu_ms,allocations\n1,2.000,3\n") << why;
  }
  // A start that goes through empties them, and writes what was played and each frame's line.
  RunResult r = RunTridrop("--headless --frames 1 --record " + record + " --frame-stats " + stats);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(std::filesystem::file_size(record), 0u);
  EXPECT_EQ(contents(stats).rfind("frame,cpu_ms,allocations\n1,", 0), 0u) << contents(stats);
  std::remove(record.c_str());
  std::remove(stats.c_str());
  std::remove(bad.c_str());
}

// A FIFO given to any file option hung the game for ever (opening one waits for its other end);
// a device is no file to read, or to write over. /dev/null takes a recording or a screenshot
// that is not wanted, as it does for any program.
TEST(AppRunTest, FifosAndDevicesAreRefusedForEveryFileOptionWithoutWaiting) {
  support::FifoWatchdog fifo(TempPath("fifo"));
  ASSERT_TRUE(fifo.Made());
  const std::string f = fifo.Path();
  const std::pair<std::string, std::string> cases[] = {
      {"--stages " + f, "Failed to load stage table '" + f + "': it is a FIFO, not a regular file."},
      {"--input " + f, "Failed to read input file '" + f + "': it is a FIFO, not a regular file."},
      {"--screenshot 1:" + f, "cannot write screenshot '" + f + "': it is a FIFO, not a regular file"},
      {"--record " + f, "Failed to write the recording '" + f + "': it is a FIFO, not a regular file."},
      {"--screenshot 1:/dev/zero", "cannot write screenshot '/dev/zero': it is a device, not a regular file"},
      {"--record /dev/zero",
       "Failed to write the recording '/dev/zero': it is a device, not a regular file."},
      {"--frame-stats " + f,
       "Failed to write the frame stats '" + f + "': it is a FIFO, not a regular file."},
      {"--frame-stats /dev/zero",
       "Failed to write the frame stats '/dev/zero': it is a device, not a regular file."},
  };
  for (const auto& [args, message] : cases) {
    RunResult r = apprun::RunTridropFor("--headless --frames 1 " + args, 20);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.out;
    EXPECT_NE(r.out.find(message), std::string::npos) << args << "\n" << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << "\n" << r.out;
  }
  EXPECT_FALSE(fifo.Fired()) << "the game waited on the FIFO";
  RunResult discarded =
      RunTridrop("--headless --frames 2 --record /dev/null --screenshot 1:/dev/null --frame-stats /dev/null");
  EXPECT_EQ(discarded.status, 0) << discarded.out;
}

// The start-up check and the boot both loaded the table, and each logged its repeated ids.
TEST(AppRunTest, ARepeatedStageIdIsLoggedOnce) {
  const std::string table = TempPath("repeated_id.json");
  std::ofstream(table) << R"({"masterArray": [{"id": 1, "next": -1, "totalBall": 12, "red": 4, "green": 4,
      "redPos": {"x": -8, "y": -10, "z": 0}, "greenPos": {"x": 8, "y": -10, "z": 0}}, {"id": 1}]})";
  RunResult r = RunTridrop("--headless --frames 30 --stages " + table);
  EXPECT_EQ(r.status, 0) << r.out;
  const std::vector<std::string> lines = apprun::Lines(r.out);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "E key duplicated:1"), 1) << r.out;
  EXPECT_NE(r.out.find("I <color=yellow>InitializeScene->TitleScene</color>"), std::string::npos)
      << "the boot loaded the table: " << r.out;
  std::remove(table.c_str());
}

TEST(AppRunTest, HelpAndVersion) {
  RunResult help = RunTridrop("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--screenshot N:FILE.png"), std::string::npos);
  RunResult version = RunTridrop("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tridrop 1.0.0\n");
}

TEST(AppRunTest, HeadlessScreenshotShowsTheCoverWithItsLogoThenTheField) {
  std::string cover = TempPath("cover.png");
  std::string field = TempPath("field.png");
  RunResult r = RunTridrop("--headless --frames 4 --screenshot 1:" + cover + " --screenshot 4:" + field);
  ASSERT_EQ(r.status, 0) << r.out;
  SDL_Surface* a = IMG_Load(cover.c_str());
  SDL_Surface* b = IMG_Load(field.c_str());
  ASSERT_NE(a, nullptr) << IMG_GetError();
  ASSERT_NE(b, nullptr) << IMG_GetError();
  EXPECT_EQ(a->w, 540);
  EXPECT_EQ(a->h, 960);
  // The cover: a dark blue background and, in the middle, the first face of the logo (red).
  SDL_Color corner = PixelAt(a, 10, 10);
  EXPECT_LT(corner.r, 90);
  EXPECT_GT(corner.b, corner.r);
  SDL_Color logo = PixelAt(a, 230, 480);
  EXPECT_GT(logo.r, 150) << "red face of the logo in the middle";
  // After the first scene change the cover is down: the sky gradient, lighter at the bottom.
  SDL_Color top = PixelAt(b, 270, 20);
  SDL_Color bottom = PixelAt(b, 270, 940);
  EXPECT_GT(bottom.r + bottom.g + bottom.b, top.r + top.g + top.b);
  EXPECT_GT(top.b, top.r);
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
}

TEST(AppRunTest, FrameStatsGiveALineForEveryFrameWithItsCpuTimeAndAllocations) {
  const std::string csv = TempPath("frames.csv");
  RunResult r = RunTridrop("--headless --frames 12 --frame-stats " + csv);
  ASSERT_EQ(r.status, 0) << r.out;
  std::ifstream in(csv);
  std::string header;
  std::getline(in, header);
  EXPECT_EQ(header, "frame,cpu_ms,allocations");
  std::vector<std::array<double, 3>> rows;
  for (std::string line; std::getline(in, line);) {
    std::array<double, 3> row{};
    char tail = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf,%lf%c", &row[0], &row[1], &row[2], &tail), 3) << line;
    rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), 12u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i][0], static_cast<double>(i + 1)) << "frames in order, none left out";
    EXPECT_GE(rows[i][1], 0.0);
    EXPECT_GE(rows[i][2], 0.0);
  }
  // The first frame builds the boot scene: a counter that saw nothing would be no counter.
  EXPECT_GT(rows[0][1], 0.0);
  EXPECT_GT(rows[0][2], 100.0);
}

}  // namespace

TEST(AppRunTest, DebugOptionsAreSetAtStartUp) {
  RunResult r = RunTridrop("--headless --frames 3 --debug DebugNpcRecordMode=1 --debug 'Oth\\er=-2'");
  EXPECT_EQ(r.status, 0) << r.out;
  // Quoted as the readers quote outside text: the name's backslash is escaped.
  std::size_t first = r.out.find("I Debug option 'DebugNpcRecordMode' = 1\n");
  std::size_t second = r.out.find("I Debug option 'Oth\\\\er' = -2\n");
  std::size_t scene = r.out.find("I <color=yellow>->InitializeScene</color>\n");
  ASSERT_NE(first, std::string::npos) << r.out;
  ASSERT_NE(second, std::string::npos) << r.out;
  EXPECT_LT(first, second);
  EXPECT_LT(second, scene) << "set before the first scene: " << r.out;
}

// --- The facilities' gallery, as a person looks at it ------------------------------------------

namespace {

/// A screenshot of a run, freed with it.
struct Shot {
  SDL_Surface* surface = nullptr;
  explicit Shot(const std::string& file) : surface(IMG_Load(file.c_str())) {}
  ~Shot() { SDL_FreeSurface(surface); }
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;
  SDL_Color At(int x, int y) const { return PixelAt(surface, x, y); }
};

bool Same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
int Brightness(SDL_Color c) { return c.r + c.g + c.b; }

/// Pointer lines of a tap (down, then up a frame later) at pixel (x, y), y from the top.
std::string TapAt(int frame, int x, int y) {
  const int up = 960 - y;
  return "{\"frame\":" + std::to_string(frame) + ",\"type\":\"down\",\"x\":" + std::to_string(x) +
         ",\"y\":" + std::to_string(up) + "}\n{\"frame\":" + std::to_string(frame + 1) +
         ",\"type\":\"up\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(up) + "}\n";
}

/// Runs the gallery for `frames` frames with `input` replayed, taking a screenshot at each of
/// `at`; returns the files in that order.
std::vector<std::string> RunGallery(const std::string& name, int frames, const std::string& input,
                                    const std::vector<int>& at) {
  const std::string moves = TempPath(name + ".jsonl");
  std::ofstream(moves) << input;
  std::string args = "--headless --gallery --frames " + std::to_string(frames) + " --input " + moves;
  std::vector<std::string> files;
  for (int f : at) {
    files.push_back(TempPath(name + "_" + std::to_string(f) + ".png"));
    args += " --screenshot " + std::to_string(f) + ":" + files.back();
  }
  RunResult r = RunTridrop(args);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("I <color=yellow>->GalleryScene</color>\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("E "), std::string::npos) << r.out;
  return files;
}

// Where the gallery's parts are on the 540x960 window (pixels from the top left): its buttons in
// two columns, the list's window from y 515 to 895, the loading ring round the middle.
constexpr int TOAST_X = 145, LEFT_X = 145, RIGHT_X = 395;
constexpr int FIRST_ROW_Y = 165, LOADING_Y = 250, POPUP_Y = 336;
constexpr int RING_X = 270, RING_Y = 480, RING_RADIUS = 65;

}  // namespace

TEST(GalleryRunTest, TheGalleryShowsItsButtonsAndTheFirstRowsWithTheirOverflowHidden) {
  std::vector<std::string> files = RunGallery("gallery_rest", 10, "", {10});
  Shot shot(files[0]);
  ASSERT_NE(shot.surface, nullptr) << IMG_GetError();
  EXPECT_EQ(shot.surface->w, 540);
  // The toast buttons in the warm main colour, the others in the cool plain one.
  SDL_Color toast = shot.At(60, FIRST_ROW_Y);
  EXPECT_GT(toast.r, 200);
  EXPECT_LT(toast.b, 120);
  SDL_Color loading = shot.At(60, LOADING_Y);
  EXPECT_GT(loading.b, loading.r);
  // Rows in turn white and shaded, with a gap of the frame's colour between them.
  SDL_Color first = shot.At(500, 545), gap = shot.At(500, 577), second = shot.At(500, 609);
  EXPECT_TRUE(Same(first, {255, 255, 255, 255}));
  EXPECT_LT(Brightness(gap), Brightness(second));
  EXPECT_LT(Brightness(second), Brightness(first));
  // Just above and below the window: the backdrop, not a row running over.
  EXPECT_TRUE(Same(shot.At(270, 505), shot.At(270, 20)));
  EXPECT_TRUE(Same(shot.At(270, 905), shot.At(270, 20)));
}

TEST(GalleryRunTest, ATappedToastRisesFromTheBottomAsADarkCapsule) {
  std::vector<std::string> files = RunGallery("gallery_toast", 36, TapAt(20, TOAST_X, FIRST_ROW_Y), {19, 36});
  Shot before(files[0]), after(files[1]);
  ASSERT_NE(after.surface, nullptr) << IMG_GetError();
  // Half a second up: its middle 160 canvas units (80 pixels) above the bottom edge.
  EXPECT_GT(Brightness(before.At(120, 880)), 600);
  EXPECT_LT(Brightness(after.At(120, 880)), 330);
  EXPECT_TRUE(Same(after.At(120, 820), before.At(120, 820))) << "nothing above it yet";
}

TEST(GalleryRunTest, TheLoadingRingCirclesOverADimmedScreenAndGoesWhenStopped) {
  std::vector<std::string> files = RunGallery(
      "gallery_loading", 70, TapAt(20, LEFT_X, LOADING_Y) + TapAt(50, LEFT_X, LOADING_Y), {19, 40, 70});
  Shot before(files[0]), running(files[1]), stopped(files[2]);
  ASSERT_NE(running.surface, nullptr) << IMG_GetError();
  // Eight dots clockwise from the top: one head (darkest), its tail just before it, six at rest.
  int head = -1, tail = -1, resting = 0;
  for (int i = 0; i < 8; ++i) {
    const double angle = (90.0 - 45.0 * i) * 3.14159265358979 / 180;
    SDL_Color dot = running.At(RING_X + static_cast<int>(std::lround(RING_RADIUS * std::cos(angle))),
                               RING_Y - static_cast<int>(std::lround(RING_RADIUS * std::sin(angle))));
    EXPECT_GE(dot.b, 200) << i;
    if (dot.r < 90)
      head = i;
    else if (dot.r < 125)
      tail = i;
    else if (dot.r > 140 && dot.r < 165)
      ++resting;
  }
  ASSERT_NE(head, -1);
  EXPECT_EQ(tail, (head + 7) % 8);
  EXPECT_EQ(resting, 6);
  EXPECT_GT(Brightness(running.At(RING_X, RING_Y)), 720) << "on a white plate";
  EXPECT_LT(Brightness(running.At(60, FIRST_ROW_Y)), Brightness(before.At(60, FIRST_ROW_Y)) - 60)
      << "the rest of the screen dimmed";
  // Stopped: faded out, the gallery as it was.
  for (auto [x, y] : {std::pair{RING_X, RING_Y}, std::pair{RING_X, RING_Y - RING_RADIUS}, std::pair{60, 165}})
    EXPECT_TRUE(Same(stopped.At(x, y), before.At(x, y))) << x << "," << y;
}

TEST(GalleryRunTest, ThePopupsOpenInTheirLargeAndSmallFrames) {
  std::vector<std::string> large = RunGallery("gallery_large", 30, TapAt(20, LEFT_X, POPUP_Y), {30});
  std::vector<std::string> small = RunGallery("gallery_small", 30, TapAt(20, RIGHT_X, POPUP_Y), {30});
  Shot l(large[0]), s(small[0]);
  ASSERT_NE(l.surface, nullptr) << IMG_GetError();
  ASSERT_NE(s.surface, nullptr) << IMG_GetError();
  // The large frame is 700 pixels tall (130 to 830), the small one 300 (330 to 630): both cover
  // the middle in paper, only the large one reaches y 150; around them the screen is dimmed.
  EXPECT_GT(Brightness(l.At(270, 150)), 720);
  EXPECT_GT(Brightness(s.At(270, 480)), 720);
  EXPECT_LT(Brightness(s.At(270, 150)), 400);
  EXPECT_LT(Brightness(l.At(270, 900)), 400);
}

TEST(GalleryRunTest, TheReviewButtonShowsTheRatingCardWhichClosesItself) {
  std::vector<std::string> files =
      RunGallery("gallery_review", 110, TapAt(20, RIGHT_X, LOADING_Y), {19, 30, 110});
  Shot before(files[0]), card(files[1]), after(files[2]);
  ASSERT_NE(card.surface, nullptr) << IMG_GetError();
  // Between the button columns: the cool backdrop, then the warm white card over it.
  SDL_Color backdrop = before.At(270, 380), shown = card.At(270, 380);
  EXPECT_GT(backdrop.b, backdrop.r);
  EXPECT_GE(shown.r, shown.b);
  EXPECT_GT(Brightness(shown), 720);
  EXPECT_TRUE(Same(after.At(270, 380), backdrop)) << "closed by itself after a few seconds";
}

TEST(GalleryRunTest, TheListFollowsADragGlidesOnAfterAFlingAndComesToRest) {
  // A quick upward drag from the bottom of the list, let go while moving.
  std::string input = "{\"frame\":20,\"type\":\"down\",\"x\":270,\"y\":150}\n";
  for (int i = 0; i < 6; ++i)
    input += "{\"frame\":" + std::to_string(21 + i) +
             ",\"type\":\"drag\",\"x\":270,\"y\":" + std::to_string(190 + 40 * i) + "}\n";
  input += "{\"frame\":27,\"type\":\"up\",\"x\":270,\"y\":390}\n";
  std::vector<std::string> files = RunGallery("gallery_fling", 180, input, {19, 27, 40, 170, 180});
  std::vector<std::string> looks;
  for (const std::string& file : files) {
    Shot shot(file);
    EXPECT_NE(shot.surface, nullptr) << IMG_GetError();
    if (!shot.surface) return;
    // Down the list's window, clear of the captions: white rows, shaded rows and the gaps.
    std::string look;
    for (int y = 515; y < 896; ++y) {
      SDL_Color c = shot.At(500, y);
      look += c.r > 250 ? 'W' : c.r >= 225 ? 'S' : 'G';
    }
    looks.push_back(look);
    EXPECT_TRUE(Same(shot.At(270, 505), shot.At(270, 20))) << file << ": no row over the top edge";
    EXPECT_TRUE(Same(shot.At(270, 905), shot.At(270, 20))) << file << ": nor over the bottom";
  }
  ASSERT_EQ(looks.size(), 5u);
  EXPECT_NE(looks[1], looks[0]) << "the drag moved the rows";
  EXPECT_NE(looks[2], looks[1]) << "they glided on after the release";
  EXPECT_EQ(looks[4], looks[3]) << "and came to rest";
}
