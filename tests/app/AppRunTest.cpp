// The tridrop executable run as a player or a script would run it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

struct RunResult {
  int status = -1;
  std::string out;  // standard output and standard error together
};

RunResult RunTridrop(const std::string& args) {
  std::string cmd = std::string(TRIDROP_BINARY) + " " + args + " 2>&1";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  int rc = pclose(p);
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return r;
}

std::string TempPath(const std::string& name) { return ::testing::TempDir() + "tridrop_" + name; }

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
  const std::pair<std::string, std::string> cases[] = {
      {"--wat", "unknown option '--wat'"},
      {"--headless --frames 1 --stages /nonexistent/stages.json", "/nonexistent/stages.json"},
      {"--headless --frames 1 --stages " + bad, "line 1"},
      {"--headless --frames 1 --stages " + unchecked, "id 1"},
      {"--headless --frames 1 --input /nonexistent/moves.jsonl", "/nonexistent/moves.jsonl"},
      {"--headless --frames 1 --debug DebugNpcRecordMode", "--debug needs NAME=VALUE"},
  };
  for (const auto& [args, fragment] : cases) {
    RunResult r = RunTridrop(args);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.out;
    EXPECT_NE(r.out.find(fragment), std::string::npos) << args << "\n" << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << "\n" << r.out;
  }
}

TEST(AppRunTest, HelpAndVersion) {
  RunResult help = RunTridrop("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--screenshot N:FILE.png"), std::string::npos);
  RunResult version = RunTridrop("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tridrop 1.0.0\n");
}

/// Reads pixel (x, y) of a PNG, y counted from the top.
SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  auto* p = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
  SDL_Color c{p[0], p[1], p[2], p[3]};
  SDL_FreeSurface(rgba);
  return c;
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

}  // namespace

TEST(AppRunTest, DebugOptionsAreSetAtStartUp) {
  RunResult r = RunTridrop("--headless --frames 3 --debug DebugNpcRecordMode=1 --debug Other=-2");
  EXPECT_EQ(r.status, 0) << r.out;
  std::size_t first = r.out.find("I Debug option DebugNpcRecordMode = 1\n");
  std::size_t second = r.out.find("I Debug option Other = -2\n");
  std::size_t scene = r.out.find("I <color=yellow>->InitializeScene</color>\n");
  ASSERT_NE(first, std::string::npos) << r.out;
  ASSERT_NE(second, std::string::npos) << r.out;
  EXPECT_LT(first, second);
  EXPECT_LT(second, scene) << "set before the first scene: " << r.out;
}
