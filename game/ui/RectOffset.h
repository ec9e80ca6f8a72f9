// RectOffset: padding inside a rectangle, in whole canvas units.
#pragma once

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};
