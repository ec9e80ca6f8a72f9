/*
 * Turns the argument list into Options in one pass from left to right, then checks the options
 * against each other once all are known. The first error ends the parse and comes back as one
 * line, beside whatever options were filled in by then, so a caller must look at the error before
 * using them. Whether the screenshots can be written is checked by a separate call, and the choice
 * of data folder is worked out from the finished Options.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/core/OutputFile.h"
#include "engine/core/Quote.h"

#include "engine/platform/sim/SimulatedAdSdkSettings.h"

namespace app {

namespace {

// Accepts a string only if the whole of it is a decimal number: "12" and "-3" pass, while "+3", "
// 3", "3x" and a number too large for a long do not. After a false return `out` may still have
// changed ("3x" leaves 3 in it), so callers use it only on true.
bool ParseLong(const std::string& s, long& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

// The options listed under --data-dir are the ones UsesPlayersDataFolder tests; a change to one
// needs the same change in the other.
std::string HelpText() {
  return "usage: tridrop [options]   (a value also as --name=VALUE)\n"
         "  --headless               no window, no audio device, fixed clock\n"
         "  --frames N               quit after N frames\n"
         "  --input FILE             replay pointer events (one JSON object a line)\n"
         "  --screenshot N:FILE.png  write frame N to a PNG\n"
         "  --stages FILE            play this stage table (JSON text form)\n"
         "  --ads fill|nofill|fail|never  how the simulated advertising network answers\n"
         "  --autoplay               a built-in player plays the run, then quits\n"
         "  --record FILE            write what the player did in the --input format\n"
         "  --frame-stats FILE       write a CSV line a frame: frame,cpu_ms,allocations\n"
         "  --data-dir DIR           keep progress and settings in DIR (made if missing). Without it\n"
         "                           a windowed run keeps them in $XDG_DATA_HOME/tridrop, and a run\n"
         "                           with --headless, --frames, --input, --screenshot, --stages,\n"
         "                           --autoplay or --record starts afresh and keeps them in memory\n"
         "  --debug NAME=VALUE       set a debug option at start-up (repeatable)\n"
         "  --gallery                open the facilities' gallery instead of the title\n"
         "  --log-level info|warning|error\n"
         "  --help, --version\n";
}

// --help and --version only set a flag and parsing goes on, so a bad option after them is still an
// error. When an option is repeated the later value replaces the earlier, except for --screenshot
// and --debug, which add to a list.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  // Returns a copy of the result with the error set, so that `return fail(...)` both reports and
  // leaves the parser.
  auto fail = [&](std::string message) {
    r.error = "tridrop: " + std::move(message) + " (see --help)";
    return r;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    // --name=value is --name value; the value is taken whole, '=' and all.
    std::string a = args[i];
    // Holds the text after '=' until an option takes it. If it is still there after the chain
    // below, the option was one that takes no value.
    std::optional<std::string> given;
    // The first '=' splits: "--stages=a=b.json" becomes "--stages" with the value "a=b.json".
    // Single-dash arguments are not split, so "-h=1" ends up as an unknown option.
    if (std::size_t eq = a.find('='); a.starts_with("--") && eq != std::string::npos) {
      given = a.substr(eq + 1);
      a.resize(eq);
    }
    // Gives the value after '=' if there is one, else the next argument, moving `i` on so that the
    // loop does not read it again as an option. The next argument is taken whatever it looks like.
    // False means the command line ended first.
    auto value = [&](std::string& out) {
      if (given) {
        out = *std::exchange(given, std::nullopt);
        return true;
      }
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--gallery") {
      o.gallery = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--record") {
      // "--record=" does supply a value, an empty one. It is refused because an empty name stands
      // for "not given" in the checks further down; the other file options do the same.
      if (!value(o.recordFile) || o.recordFile.empty()) return fail("--record needs a file");
    } else if (a == "--frame-stats") {
      if (!value(o.frameStatsFile) || o.frameStatsFile.empty()) return fail("--frame-stats needs a file");
    } else if (a == "--data-dir") {
      if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
    } else if (a == "--frames") {
      long n = 0;
      if (!value(v)) return fail("--frames needs a number");
      // 0 is allowed and differs from leaving the option out, which keeps `frames` without a
      // value.
      if (!ParseLong(v, n) || n < 0)
        return fail("--frames needs a whole number of 0 or more, not " + engine::Quote(v));
      o.frames = n;
    } else if (a == "--input") {
      if (!value(o.inputFile) || o.inputFile.empty()) return fail("--input needs a file");
    } else if (a == "--screenshot") {
      if (!value(v)) return fail("--screenshot needs N:FILE.png");
      std::size_t colon = v.find(':');
      Screenshot s;
      // "12:out.png" gives frame 12 and file "out.png". The first colon splits, so the file name
      // may hold more of them; "12:" fails the last test because nothing follows the colon.
      if (colon == std::string::npos || !ParseLong(v.substr(0, colon), s.frame) || s.frame < 1 ||
          colon + 1 >= v.size()) {
        return fail("--screenshot needs N:FILE.png with N of 1 or more, not " + engine::Quote(v));
      }
      s.file = v.substr(colon + 1);
      o.screenshots.push_back(s);
    } else if (a == "--stages") {
      if (!value(o.stagesFile) || o.stagesFile.empty()) return fail("--stages needs a file");
    } else if (a == "--ads") {
      if (!value(v) || !engine::ParseAdSimMode(v)) {
        return fail("--ads needs fill, nofill, fail or never");
      }
      o.ads = v;
    } else if (a == "--debug") {
      // The value is after the last '=', so a name may hold '=' itself.
      long n = 0;
      // A missing value is treated like one without '=', so both get the same message. "a=b=3"
      // sets the option "a=b" to 3. The range is checked before the cast because a long can be
      // wider than the int it is stored in.
      std::size_t eq = value(v) ? v.rfind('=') : std::string::npos;
      if (eq == std::string::npos || !ParseLong(v.substr(eq + 1), n) || n < INT_MIN || n > INT_MAX)
        return fail("--debug needs NAME=VALUE with a whole-number VALUE, not " + engine::Quote(v));
      // The name is logged: a line break in it would forge a log line, an escape reach the terminal.
      if (engine::HasControlCharacter(v.substr(0, eq)))
        return fail("--debug needs a NAME without control characters, not " + engine::Quote(v.substr(0, eq)));
      o.debugOptions.push_back({v.substr(0, eq), static_cast<int>(n)});
    } else if (a == "--log-level") {
      if (!value(v) || (v != "info" && v != "warning" && v != "error")) {
        return fail("--log-level needs info, warning or error");
      }
      o.logLevel = v;
    } else {
      // Quotes the argument as it was typed, since `a` has lost its "=value" part by now.
      return fail("unknown option " + engine::Quote(args[i]));
    }
    // "--headless=1" gets here with "1" unclaimed. Options that take a value have emptied `given`
    // through value().
    if (given) return fail(a + " takes no value, not " + engine::Quote(*given));
  }
  // Two players at once would each spoil what the other does.
  if (o.autoplay && !o.inputFile.empty()) return fail("--autoplay and --input both play the game; give one");
  if (o.autoplay && o.gallery) return fail("--autoplay plays the game, not the gallery");
  // Options left out have empty names, which match nothing. Names that differ may still be one
  // file, as "a.txt" and "./a.txt" are, so the file system is asked; with the error code, a file
  // that does not exist counts as no match instead of throwing.
  auto same = [](const std::string& a, const std::string& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && (a == b || std::filesystem::equivalent(a, b, ec));
  };
  if (same(o.recordFile, o.inputFile))
    return fail("--record would overwrite the --input file " +
                engine::Quote(o.inputFile, engine::QUOTE_NAME_CHARS));
  // The stats file is emptied at the start: it must be none of the files the run reads or writes
  // (/dev/null, which throws away what it is given, may stand for several).
  for (const auto& [option, file] : {std::pair<const char*, const std::string&>{"--input", o.inputFile},
                                     {"--stages", o.stagesFile},
                                     {"--record", o.recordFile}}) {
    std::error_code ec;
    if (same(o.frameStatsFile, file) && !std::filesystem::is_character_file(file, ec))
      return fail(std::string("--frame-stats would overwrite the ") + option + " file " +
                  engine::Quote(file, engine::QUOTE_NAME_CHARS));
  }
  if (o.frames) {
    // A run that ends first would quit without the picture and still report success.
    for (const Screenshot& s : o.screenshots) {
      // The last frame itself is allowed: with --frames 100 a screenshot of frame 100 passes and
      // one of 101 is refused.
      if (s.frame > *o.frames) {
        return fail("--screenshot " + std::to_string(s.frame) + ":" +
                    engine::Quote(s.file, engine::QUOTE_NAME_CHARS) + " is beyond --frames " +
                    std::to_string(*o.frames));
      }
    }
  }
  return r;
}

// `frames` is tested for being given, not for its number, so --frames 0 also keeps a run out of
// the player's folder. The options not tested here, such as --gallery, --ads and --debug, make no
// difference.
bool UsesPlayersDataFolder(const Options& o) {
  return !o.headless && o.inputFile.empty() && !o.autoplay && o.recordFile.empty() && o.stagesFile.empty() &&
         o.screenshots.empty() && !o.frames;
}

std::string CheckScreenshotFiles(const Options& options) {
  for (const Screenshot& s : options.screenshots) {
    // The reason is empty when the file can be written; the first one that is not empty ends the
    // check.
    if (std::string why = engine::OutputFile::Check(s.file); !why.empty()) {
      return "tridrop: cannot write screenshot " + engine::Quote(s.file, engine::QUOTE_NAME_CHARS) + ": " +
             why;
    }
  }
  return "";
}

}  // namespace app
