// Whether this machine can give an OpenGL ES 3.0 context at all, asked of SDL directly, so that
// GL tests skip only for a missing context and never because the code under test failed.
#pragma once

#include <SDL.h>

#include <string>

namespace support {

/// Sets SDL_VIDEODRIVER=offscreen, then tries a hidden window with an ES 3.0 context and lets
/// both go again. False, with the reason in `why`, when there is none to be had.
inline bool GlContextAvailable(std::string& why) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = std::string("no video: ") + SDL_GetError();
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  bool available = false;
  if (SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
      available = true;
      SDL_GL_DeleteContext(context);
    } else {
      why = std::string("no GL ES 3.0 context: ") + SDL_GetError();
    }
    SDL_DestroyWindow(window);
  } else {
    why = std::string("no window: ") + SDL_GetError();
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return available;
}

}  // namespace support
