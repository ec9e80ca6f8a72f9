// CurvePlot: a table's difficulty curve as an SVG picture: frames to clear and clear rate by stage.
#pragma once

#include <string>
#include <vector>

namespace stagegen {

struct CurvePoint {
  int stage = 0;          ///< the stage's id, the label under its bar
  long medianFrames = 0;  ///< frames to clear: the bar's height
  long fewestFrames = 0;  ///< and the whisker's ends
  long mostFrames = 0;
  double clearRate = 0;  ///< 0 to 1: the line
};

/// The picture, in table order; `title` heads it. Text only, no library: an SVG any browser shows.
std::string CurveSvg(const std::vector<CurvePoint>& points, const std::string& title);

}  // namespace stagegen
