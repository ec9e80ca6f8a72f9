// ColorType: the colour of a ball and of the goal that takes it.
#pragma once

#include <cstdint>

enum class ColorType : std::int32_t { Red = 0, Green = 1, Blue = 2 };
