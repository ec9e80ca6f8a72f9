/*
 * Reads a whole recording up front into a list ordered by frame, then plays it through a cursor
 * that only moves forward. Parsing stops at the first bad line with an exception that gives its
 * number, so a replay that loads has no errors left to report while it runs. Frames must be asked
 * for in rising order, because events the cursor has passed are not handed out again.
 */
#include "app/InputReplay.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "app/ReferenceScreen.h"
#include "engine/core/Quote.h"
#include "engine/core/ReadFile.h"
#include "engine/core/Screen.h"
#include "engine/json/JsonText.h"

namespace app {

namespace {

// Over a year of frames at 60 fps; also keeps every frame a long on any platform.
constexpr double MAX_FRAME = 2147483647.0;

std::string FileText(const std::string& name) { return engine::Quote(name, engine::QUOTE_NAME_CHARS); }

}  // namespace

InputReplay InputReplay::Load(const std::string& path) {
  try {
    // Parse's own errors already name the file and pass through; only a failed read is reworded
    // below.
    return Parse(engine::ReadFile(path, MAX_FILE_BYTES), path);
  } catch (const engine::FileReadError& e) {
    throw std::runtime_error("Failed to read input file " + FileText(path) + ": " + e.what() + ".");
  }
}

InputReplay InputReplay::Parse(const std::string& text, const std::string& name) {
  InputReplay replay;
  std::istringstream lines(text);
  std::string line;
  long lineNo = 0;
  long lastFrame = 0;
  while (std::getline(lines, line)) {
    // Blank lines are counted too, so the number in a message is the one an editor shows.
    ++lineNo;
    // The '\r' makes an empty line of a file with Windows line ends count as blank.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // This throws each time it is called, so the code after a failed check can rely on what was
    // checked, as number() does when it uses `it`.
    auto fail = [&](const std::string& why) {
      throw std::runtime_error("Failed to read input file " + FileText(name) + ": line " +
                               std::to_string(lineNo) + why + ".");
    };
    nlohmann::json j;
    try {
      j = engine::JsonText::Parse(line);
    } catch (const engine::JsonTextError& e) {
      fail(", column " + std::to_string(e.Column()) + ": not JSON (" + e.Why() + ")");
    }
    if (!j.is_object()) fail(": expected an object");
    auto number = [&](const char* key) -> double {
      auto it = j.find(key);
      if (it == j.end() || !it->is_number()) fail(std::string(": \"") + key + "\" must be a number");
      return it->get<double>();
    };
    // Every number is checked while it is still a double: converting one out of range of
    // the integer (or float) it becomes is undefined, and 1.5 must not quietly become 1.
    auto whole = [&](const char* key, double low, double high, const char* what) {
      // For "frame", 3.0 passes as 3, while 1.5 is in range but differs from its truncated value 1
      // and is refused. The range test is written as a negation so that a value that compares
      // false with everything would fail as well.
      double v = number(key);
      if (!(v >= low && v <= high) || std::trunc(v) != v)
        fail(std::string(": \"") + key + "\" must be " + what);
      return v;
    };
    auto coordinate = [&](const char* key) {
      double v = number(key);
      // Fractions are fine here; only size matters. 1e39 is a valid double but larger than the
      // largest float, about 3.4e38, so it is refused.
      if (!(std::fabs(v) <= FLT_MAX)) fail(std::string(": \"") + key + "\" is out of range");
      return static_cast<float>(v);
    };
    ReplayEvent e;
    e.frame = static_cast<long>(whole("frame", 1, MAX_FRAME, "a whole number from 1 to 2147483647"));
    // Several events may share a frame: 5, 5, 7 is accepted and 7, 5 is not. EventsFor depends on
    // this order, as it stops at the first event of another frame.
    if (e.frame < lastFrame) fail(": frames must not go back");
    lastFrame = e.frame;
    auto type = j.find("type");
    if (type == j.end() || !type->is_string())
      fail(": \"type\" must be down, drag, up, exit, back or submit");
    const std::string t = type->get<std::string>();
    using T = engine::PointerEvent::Type;
    if (t == "down") {
      e.event.type = T::Down;
    } else if (t == "drag") {
      e.event.type = T::Move;
    } else if (t == "up") {
      e.event.type = T::Up;
    } else if (t == "exit") {
      e.event.type = T::Exit;
    } else if (t == "back" || t == "submit") {
      (t == "back" ? e.back : e.submit) = true;
      // Stored before the position is looked at, so a key press needs no "x" or "y".
      replay.events_.push_back(e);
      continue;
    } else {
      fail(": \"type\" must be down, drag, up, exit, back or submit, not " + engine::Quote(t));
    }
    // The braces evaluate from left to right, so if both coordinates are bad the message is about
    // "x".
    e.event.position = {coordinate("x"), coordinate("y")};
    // Leaving "pointer" out means 0, but one that is there and is not a whole number is an error.
    e.event.pointerId = j.contains("pointer")
                            ? static_cast<int>(whole("pointer", INT_MIN, INT_MAX,
                                                     "a whole number from -2147483648 to 2147483647"))
                            : 0;
    replay.events_.push_back(e);
  }
  return replay;
}

// Events of frames that were skipped are dropped, not delivered late: asking for frame 5 and then
// 8 loses those of 6 and 7.
void InputReplay::EventsFor(long frame, std::vector<engine::PointerEvent>& out, int* backPresses,
                            int* submitPresses) {
  while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
  // The cursor moves past what it hands out, so asking for the same frame again adds nothing.
  for (; next_ < events_.size() && events_[next_].frame == frame; ++next_) {
    const ReplayEvent& e = events_[next_];
    if (e.back) {
      // Without a counter the press is still used up, just not reported.
      if (backPresses) ++*backPresses;
    } else if (e.submit) {
      if (submitPresses) ++*submitPresses;
    } else {
      out.push_back(e.event);
    }
  }
}

void InputReplay::Read(long frame, engine::InputFrame& out) {
  // `out` may already hold events whose positions are in screen pixels; only those appended from
  // here on are converted.
  const std::size_t first = out.pointers.size();
  EventsFor(frame, out.pointers, &out.backPresses, &out.submitPresses);
  // Asked for on each call, so the positions follow a change of screen size during the replay.
  const int width = engine::Screen::Width(), height = engine::Screen::Height();
  for (std::size_t i = first; i < out.pointers.size(); ++i)
    out.pointers[i].position = ReferenceScreen::ToScreen(out.pointers[i].position, width, height);
}

}  // namespace app
