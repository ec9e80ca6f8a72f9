/*
 * Builds a bar chart with a line over it by appending SVG elements to one string. The largest
 * frame count is found first, because the grid, the bars and the whiskers all share the scale it
 * sets; the clear rate has a fixed scale of its own, 0 to 1, read on the right. SVG paints
 * elements in the order they are written, so the grid lies under the bars and the rate line over
 * them.
 */
#include "tools/stage_gen/CurvePlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace stagegen {

namespace {

// Layout in SVG units: the plot area inside margins for the axes' labels.
constexpr double WIDTH = 960, HEIGHT = 420;
// These margins leave a plot 840 units wide (960 - 64 - 56) and 328 high (420 - 44 - 48).
constexpr double LEFT = 64, RIGHT = 56, TOP = 44, BOTTOM = 48;
constexpr const char* BAR = "#9dbbe8";
constexpr const char* WHISKER = "#1f3f73";
constexpr const char* RATE = "#d2553c";
constexpr const char* GRID = "#dddddd";
constexpr const char* INK = "#333333";

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// Replaces the characters that could start a tag or an entity. Quotes pass unchanged, so the
// result suits text between tags, not an attribute's value.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '&') {
      out += "&amp;";
    } else {
      out += c;
    }
  }
  return out;
}

/// A round step for about five grid lines up to `top`.
long GridStep(long top) {
  // Picks the first of 1, 2, 2.5, 5 or 10 times a power of ten that reaches a fifth of `top`: for
  // 1234 the fifth is 246.8, the power 100 and the step 250. The floor of 1 under the logarithm
  // keeps the step at least 1, which the caller's division and its grid loop need.
  const double raw = static_cast<double>(top) / 5;
  const double power = std::pow(10.0, std::floor(std::log10(std::max(raw, 1.0))));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (m * power >= raw) return static_cast<long>(m * power);
  return static_cast<long>(10 * power);
}

}  // namespace

std::string CurveSvg(const std::vector<CurvePoint>& points, const std::string& title) {
  const double plotW = WIDTH - LEFT - RIGHT, plotH = HEIGHT - TOP - BOTTOM;
  // Starting from 1 keeps the scale's top above zero when there are no points or every count is 0.
  long most = 1;
  for (const CurvePoint& p : points) most = std::max({most, p.mostFrames, p.medianFrames});
  const long step = GridStep(most);
  // Rounded up to whole steps, so that no bar or whisker passes the last grid line: 1234 with a
  // step of 250 gives 1250.
  const long top = (most + step - 1) / step * step;
  const double slot = plotW / static_cast<double>(std::max<std::size_t>(points.size(), 1));
  auto x = [&](std::size_t i) { return LEFT + slot * (static_cast<double>(i) + 0.5); };
  // SVG's y grows downward, hence the 1 - f / top: 0 frames falls on the baseline at 372 and `top`
  // at 44.
  auto yFrames = [&](double f) { return TOP + plotH * (1 - f / static_cast<double>(top)); };
  auto yRate = [&](double r) { return TOP + plotH * (1 - r); };

  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(WIDTH) + "\" height=\"" +
                  Num(HEIGHT) + "\" viewBox=\"0 0 " + Num(WIDTH) + " " + Num(HEIGHT) +
                  "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n";
  s += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  s += "<text x=\"" + Num(WIDTH / 2) + "\" y=\"24\" text-anchor=\"middle\" font-size=\"15\" fill=\"" + INK +
       "\">" + Escaped(title) + "</text>\n";
  // Grid and the frames axis on the left.
  for (long f = 0; f <= top; f += step) {
    const std::string y = Num(yFrames(static_cast<double>(f)));
    s += "<line x1=\"" + Num(LEFT) + "\" x2=\"" + Num(WIDTH - RIGHT) + "\" y1=\"" + y + "\" y2=\"" + y +
         "\" stroke=\"" + GRID + "\"/>\n";
    s += "<text x=\"" + Num(LEFT - 6) + "\" y=\"" + Num(yFrames(static_cast<double>(f)) + 4) +
         "\" text-anchor=\"end\" fill=\"" + INK + "\">" + std::to_string(f) + "</text>\n";
  }
  // The clear rate's axis on the right.
  for (int pct = 0; pct <= 100; pct += 25) {
    s += "<text x=\"" + Num(WIDTH - RIGHT + 6) + "\" y=\"" + Num(yRate(pct / 100.0) + 4) + "\" fill=\"" +
         RATE + "\">" + std::to_string(pct) + "%</text>\n";
  }
  s += "<text x=\"16\" y=\"" + Num(TOP + plotH / 2) + "\" fill=\"" + INK +
       "\" text-anchor=\"middle\" transform=\"rotate(-90 16 " + Num(TOP + plotH / 2) +
       ")\">frames to clear (median, fewest to most)</text>\n";
  s += "<text x=\"" + Num(WIDTH - 10) + "\" y=\"" + Num(TOP + plotH / 2) + "\" fill=\"" + RATE +
       "\" text-anchor=\"middle\" transform=\"rotate(90 " + Num(WIDTH - 10) + " " + Num(TOP + plotH / 2) +
       ")\">clear rate</text>\n";
  // Bars with whiskers, and the stage labels (every one when they fit, else every fifth).
  const std::size_t every = slot >= 18 ? 1 : 5;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const CurvePoint& p = points[i];
    const double barW = std::max(slot * 0.7, 1.0);
    // A rect is placed by its upper edge, so its height is the distance from there down to the
    // baseline.
    const double yTop = yFrames(static_cast<double>(p.medianFrames));
    s += "<rect x=\"" + Num(x(i) - barW / 2) + "\" y=\"" + Num(yTop) + "\" width=\"" + Num(barW) +
         "\" height=\"" + Num(TOP + plotH - yTop) + "\" fill=\"" + BAR + "\"><title>stage " +
         std::to_string(p.stage) + ": " + std::to_string(p.medianFrames) + " frames (" +
         std::to_string(p.fewestFrames) + " to " + std::to_string(p.mostFrames) + "), cleared " +
         std::to_string(static_cast<int>(std::lround(p.clearRate * 100))) + "%</title></rect>\n";
    // With equal ends, as after a single clear, the whisker would have no length.
    if (p.mostFrames > p.fewestFrames) {
      s += "<line x1=\"" + Num(x(i)) + "\" x2=\"" + Num(x(i)) + "\" y1=\"" +
           Num(yFrames(static_cast<double>(p.fewestFrames))) + "\" y2=\"" +
           Num(yFrames(static_cast<double>(p.mostFrames))) + "\" stroke=\"" + WHISKER +
           "\" stroke-width=\"1.5\"/>\n";
    }
    // Up to 46 stages each get a label (840 / 46 is 18.3 units a slot); from 47 on only every
    // fifth does, and the last one whatever its place.
    if (i % every == 0 || i + 1 == points.size()) {
      s += "<text x=\"" + Num(x(i)) + "\" y=\"" + Num(TOP + plotH + 16) +
           "\" text-anchor=\"middle\" fill=\"" + INK + "\">" + std::to_string(p.stage) + "</text>\n";
    }
  }
  // The clear rate as a line with a dot per stage.
  std::string line;
  for (std::size_t i = 0; i < points.size(); ++i)
    line += (i ? " " : "") + Num(x(i)) + "," + Num(yRate(points[i].clearRate));
  if (!points.empty()) {
    s += std::string("<polyline points=\"") + line + "\" fill=\"none\" stroke=\"" + RATE +
         "\" stroke-width=\"2\"/>\n";
    for (std::size_t i = 0; i < points.size(); ++i)
      s += "<circle cx=\"" + Num(x(i)) + "\" cy=\"" + Num(yRate(points[i].clearRate)) +
           "\" r=\"2.5\" fill=\"" + RATE + "\"/>\n";
  }
  s += "<text x=\"" + Num(LEFT + plotW / 2) + "\" y=\"" + Num(HEIGHT - 10) +
       "\" text-anchor=\"middle\" fill=\"" + INK + "\">stage, in table order</text>\n";
  // Written last so that the bars' lower edges do not cover the baseline.
  s += "<line x1=\"" + Num(LEFT) + "\" x2=\"" + Num(WIDTH - RIGHT) + "\" y1=\"" + Num(TOP + plotH) +
       "\" y2=\"" + Num(TOP + plotH) + "\" stroke=\"" + INK + "\"/>\n";
  s += "</svg>\n";
  return s;
}

}  // namespace stagegen
