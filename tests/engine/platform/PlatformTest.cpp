/*
 * Checks the platform layer without opening a window: how a data directory is picked from two
 * environment values, how the storage directory is made on disk, the build's version string, and
 * the event queue and clock of NullPlatform. The directory rule is tried as a plain function of
 * its arguments. The storage test goes through the real XDG_DATA_HOME variable and the file
 * system, so it puts both back at its end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/platform/Platform.h"
#include "engine/platform/null/NullPlatform.h"

using namespace engine;

TEST(PlatformTest, XdgDataDirectoryFollowsTheXdgRules) {
  struct Case {
    const char* name;
    const char* xdg;
    const char* home;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME wins", "/data", "/home/u", "/data/app"},
      {"unset XDG falls back to HOME", nullptr, "/home/u", "/home/u/.local/share/app"},
      {"empty XDG falls back to HOME", "", "/home/u", "/home/u/.local/share/app"},
      {"relative XDG is ignored", "rel/dir", "/home/u", "/home/u/.local/share/app"},
      {"relative HOME is no home", nullptr, "home", std::nullopt},
      {"nothing set", nullptr, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Platform::XdgDataDirectory(c.xdg, c.home, "app"), c.expected);
  }
}

TEST(PlatformTest, StorageDirectoryIsCreatedUnderXdgDataHome) {
  auto root = std::filesystem::temp_directory_path() / ("platform_" + std::to_string(::getpid()));
  // The process id keeps parallel runs apart, but ids get reused, so a tree left by an aborted run
  // has to go first.
  std::filesystem::remove_all(root);
  const char* previous = std::getenv("XDG_DATA_HOME");
  // The text is copied because setenv may invalidate what getenv returned; afterwards the old
  // pointer serves only to tell unset from set.
  std::string saved = previous ? previous : "";
  setenv("XDG_DATA_HOME", (root / "nested").c_str(), 1);
  NullPlatform platform;
  std::string dir = platform.StorageDirectory();
  EXPECT_EQ(dir, (root / "nested" / "tridrop").string());
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  EXPECT_EQ(platform.StorageDirectory(), dir);  // a second call finds it made

  // A file where the directory should be is an error, not a silent success.
  std::filesystem::remove_all(root);
  // Only the parent is made, leaving the last name free for a plain file. The temporary stream
  // closes at the end of its statement, so the file exists before the call.
  std::filesystem::create_directories(root / "nested");
  std::ofstream(root / "nested" / "tridrop") << "x";
  EXPECT_THROW(platform.StorageDirectory(), std::runtime_error);

  if (previous)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  std::filesystem::remove_all(root);
}

TEST(PlatformTest, AppVersionIsTheBuildsProjectVersion) {
  NullPlatform platform;
  EXPECT_EQ(platform.AppVersion(), EXPECTED_VERSION);
  EXPECT_EQ(Platform::BuildVersion(), EXPECTED_VERSION);
  // regex_match has to cover the whole string: "1.2.3" passes, "1.2.3-dev" would not.
  EXPECT_TRUE(std::regex_match(platform.AppVersion(), std::regex(R"(\d+\.\d+\.\d+)")));
}

TEST(PlatformTest, NullPlatformDeliversQueuedEventsOnceInOrderAndOnlyDelayMovesItsClock) {
  NullPlatform platform({100, 200});
  platform.Push({PlatformEvent::Type::PointerDown, 0, {1, 2}, true});
  platform.Push({PlatformEvent::Type::PointerUp, 0, {3, 4}, false});
  // The vector starts with a stale Quit in it. A size of 2 after the poll, not 3, shows that
  // PollEvents replaces the contents instead of appending.
  std::vector<PlatformEvent> events{{PlatformEvent::Type::Quit, 0, {}, false}};
  platform.PollEvents(events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, PlatformEvent::Type::PointerDown);
  EXPECT_EQ(events[1].position, (Vec2{3, 4}));
  platform.PollEvents(events);
  EXPECT_TRUE(events.empty());

  EXPECT_EQ(platform.Ticks(), 0.0);
  platform.Delay(0.25);
  // A negative delay must not turn the clock back: the reading stays 0.25 and does not become
  // -0.75.
  platform.Delay(-1);
  EXPECT_DOUBLE_EQ(platform.Ticks(), 0.25);
  EXPECT_EQ(platform.DrawableSize(), (PixelSize{100, 200}));
}
