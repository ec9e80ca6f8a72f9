/*
 * Asks the platform, not GL, how many pixels the current context draws into: the WebGL drawing
 * buffer under Emscripten, the SDL window elsewhere.
 */
#include "engine/render/gl/GlWindowSize.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#else
#include <SDL.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

bool CurrentWindowSize(int& width, int& height) {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
  return context > 0 &&
         emscripten_webgl_get_drawing_buffer_size(context, &width, &height) == EMSCRIPTEN_RESULT_SUCCESS;
}

#else

bool CurrentWindowSize(int& width, int& height) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  // The outputs keep their old values here, so callers may use them only after true.
  if (!window) return false;
  SDL_GL_GetDrawableSize(window, &width, &height);
  return true;
}

#endif

}  // namespace engine
