// The command line of the tridrop executable.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Screenshot {
  long frame = 0;
  std::string file;
};

/// --debug NAME=VALUE: a debug option set at start-up.
struct DebugOption {
  std::string name;
  int value = 0;
};

struct Options {
  bool headless = false;
  std::optional<long> frames;  ///< quit after this many frames
  std::string inputFile;       ///< pointer events to replay
  std::vector<Screenshot> screenshots;
  std::string stagesFile;    ///< a stage table to play instead of the shipped one
  std::string ads = "fill";  ///< fill | nofill | fail | never
  std::string logLevel = "info";
  std::vector<DebugOption> debugOptions;  ///< in command-line order; a later one wins
  bool gallery = false;                   ///< open the facilities' gallery instead of the title
  bool autoplay = false;                  ///< the built-in player plays the run
  std::string recordFile;                 ///< where to write what the player did
  std::string frameStatsFile;             ///< where to write each frame's CPU time and allocations
  std::string dataDir;                    ///< where to keep the player's progress; see ProgressFolder
  bool help = false;
  bool version = false;
};

struct ParseResult {
  Options options;
  std::string error;  ///< one line; empty when the command line is good
};

/// Parses the arguments (not the program name). A screenshot frame beyond --frames is an error.
ParseResult ParseCommandLine(const std::vector<std::string>& args);
/// Checks that every screenshot file can be written, before the run rather than at its frame;
/// returns one line naming the first that cannot, or "" (a file it had to create is removed).
std::string CheckScreenshotFiles(const Options& options);
std::string HelpText();
/// Whether the run is one a person plays, whose progress belongs in the player's data folder:
/// in a window, and scripted or measured by none of --headless, --input, --autoplay, --record,
/// --stages, --screenshot and --frames (their runs start fresh, so that they play the same every
/// time, and leave the player's files alone). --data-dir names a folder for any run.
bool UsesPlayersDataFolder(const Options& options);

}  // namespace app
