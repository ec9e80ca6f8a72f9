#include "app/InputReplay.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace app {

InputReplay InputReplay::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Failed to read input file '" + path + "': it cannot be opened.");
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), path);
}

InputReplay InputReplay::Parse(const std::string& text, const std::string& name) {
  InputReplay replay;
  std::istringstream lines(text);
  std::string line;
  long lineNo = 0;
  long lastFrame = 0;
  while (std::getline(lines, line)) {
    ++lineNo;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    auto fail = [&](const std::string& why) {
      throw std::runtime_error("Failed to read input file '" + name + "': line " + std::to_string(lineNo) +
                               ": " + why + ".");
    };
    nlohmann::json j;
    try {
      j = nlohmann::json::parse(line);
    } catch (const nlohmann::json::parse_error& e) {
      fail(std::string("not JSON (") + e.what() + ")");
    }
    if (!j.is_object()) fail("expected an object");
    auto number = [&](const char* key) -> double {
      auto it = j.find(key);
      if (it == j.end() || !it->is_number()) fail(std::string("\"") + key + "\" must be a number");
      return it->get<double>();
    };
    ReplayEvent e;
    double frame = number("frame");
    if (frame < 1 || frame != static_cast<double>(static_cast<long>(frame)))
      fail("\"frame\" must be a whole number of 1 or more");
    e.frame = static_cast<long>(frame);
    if (e.frame < lastFrame) fail("frames must not go back");
    lastFrame = e.frame;
    auto type = j.find("type");
    if (type == j.end() || !type->is_string()) fail("\"type\" must be down, drag, up, exit or back");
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
    } else if (t == "back") {
      e.back = true;
      replay.events_.push_back(e);
      continue;
    } else {
      fail("\"type\" must be down, drag, up, exit or back, not \"" + t + "\"");
    }
    e.event.position = {static_cast<float>(number("x")), static_cast<float>(number("y"))};
    e.event.pointerId = j.contains("pointer") ? static_cast<int>(number("pointer")) : 0;
    replay.events_.push_back(e);
  }
  return replay;
}

void InputReplay::EventsFor(long frame, std::vector<engine::PointerEvent>& out, int* backPresses) {
  while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
  for (; next_ < events_.size() && events_[next_].frame == frame; ++next_) {
    const ReplayEvent& e = events_[next_];
    if (!e.back) {
      out.push_back(e.event);
    } else if (backPresses) {
      ++*backPresses;
    }
  }
}

}  // namespace app
