/*
 * Builds the JSON text of stage records by plain string joining. Numbers with a fraction go
 * through one formatter, and goal positions through a second that uses the first. A record is one
 * line of those parts, and a table is its lines joined by commas inside an enclosing object.
 */
#include "tools/stage_gen/TableText.h"

#include <cmath>
#include <cstdio>

namespace stagegen {

namespace {

// 0.25 times 10 is 2.5, not whole, so it takes the nine digits, which are enough for a float to
// read back unchanged.
std::string Num(float v) {
  char buf[32];
  // Whole and half units as the table writes them ("8.0"); anything finer exactly.
  if (v * 10 == std::round(v * 10)) {
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
  } else {
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  }
  return buf;
}

// Starts with its own comma, so it can only follow another member of the record.
std::string Pos(const char* key, engine::Vec3 p) {
  return std::string(", \"") + key + "\": {\"x\": " + Num(p.x) + ", \"y\": " + Num(p.y) +
         ", \"z\": " + Num(p.z) + "}";
}

}  // namespace

std::string RecordLine(const Master::MasterStage& s) {
  std::string line = "{\"id\": " + std::to_string(s.id) + ", \"next\": " + std::to_string(s.next) +
                     ", \"generateX\": " + Num(s.generateX) +
                     ", \"initSeed\": " + std::to_string(s.initSeed) +
                     ", \"totalBall\": " + std::to_string(s.totalBall) +
                     ", \"initOperatableNum\": " + std::to_string(s.initOperatableNum) +
                     ", \"red\": " + std::to_string(s.red) + ", \"green\": " + std::to_string(s.green) +
                     ", \"blue\": " + std::to_string(s.blue);
  if (s.red > 0) line += Pos("redPos", s.redPos);
  if (s.green > 0) line += Pos("greenPos", s.greenPos);
  if (s.blue > 0) line += Pos("bluePos", s.bluePos);
  return line + "}";
}

std::string TableText(const std::vector<Master::MasterStage>& stages) {
  std::string text = "{\n  \"masterArray\": [\n";
  for (std::size_t i = 0; i < stages.size(); ++i)
    text += "    " + RecordLine(stages[i]) + (i + 1 < stages.size() ? ",\n" : "\n");
  return text + "  ]\n}\n";
}

}  // namespace stagegen
