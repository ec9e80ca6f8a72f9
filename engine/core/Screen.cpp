/*
 * Holds the drawable size in two process-wide ints; SetSize tests each side alone, so SetSize(0,
 * 800) changes only the height.
 */
#include "engine/core/Screen.h"

namespace engine {

namespace {
int g_width = Screen::DEFAULT_WIDTH;
int g_height = Screen::DEFAULT_HEIGHT;
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
void Screen::SetSize(int width, int height) {
  if (width > 0) g_width = width;
  if (height > 0) g_height = height;
}

}  // namespace engine
