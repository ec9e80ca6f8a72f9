/*
 * Opens an SDL window with an OpenGL ES 3.0 context and turns SDL's events into PlatformEvents.
 * PollEvents drains SDL's queue through Translate, which brings mouse and touch positions into one
 * space, drawable pixels with y up, and drops the events it has no case for. Touches are tracked
 * in `fingers` from down to up, so that each keeps one small id throughout. Time is counted from
 * the end of the constructor.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace engine {

namespace {
constexpr Uint32 SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
}

SdlPlatform::SdlPlatform(const Options& options) {
  // SDL counts subsystem starts, so a successful start here is paired with one SDL_QuitSubSystem,
  // in the destructor or on a failure path below.
  if (SDL_InitSubSystem(SUBSYSTEMS) != 0)
    throw std::runtime_error(std::string("Failed to start SDL video: ") + SDL_GetError() + ".");
  // The attributes must be set before the window is created, since SDL chooses the window's pixel
  // format from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Frames are drawn off screen with their own depth buffer and only copied to the window.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                       options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    // Copied before the cleanup, whose SDL calls may replace the error text. The destructor does
    // not run when the constructor throws, so what was opened has to be undone here.
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SUBSYSTEMS);
    throw std::runtime_error("Failed to create the window: " + why + ".");
  }
  context = SDL_GL_CreateContext(window);
  if (!context) {
    std::string why = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SUBSYSTEMS);
    throw std::runtime_error("Failed to create an OpenGL ES 3.0 context: " + why + ".");
  }
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);  // not every driver can; pacing copes
  startCounter = SDL_GetPerformanceCounter();
  counterPeriod = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

SdlPlatform::~SdlPlatform() {
  // The context is unbound and deleted before the window it draws to.
  SDL_GL_MakeCurrent(window, nullptr);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SUBSYSTEMS);
}

void SdlPlatform::PollEvents(std::vector<PlatformEvent>& events) {
  events.clear();
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event, events);
}

// Finds the id of a finger that is down, or gives a new finger the lowest id not in use: with 0
// and 1 down, lifting 0 and touching again gives 0. Without `allocate` an unknown finger yields
// -2, and callers drop the event because the id is negative.
int SdlPlatform::TouchId(std::int64_t touch, std::int64_t finger, bool allocate) {
  for (const Finger& f : fingers)
    if (f.touch == touch && f.finger == finger) return f.id;
  if (!allocate) return -2;
  int id = 0;
  while (std::any_of(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.id == id; })) ++id;
  fingers.push_back({touch, finger, id});
  return id;
}

void SdlPlatform::Translate(const SDL_Event& event, std::vector<PlatformEvent>& events) {
  using Type = PlatformEvent::Type;
  int windowW = 1, windowH = 1, drawableW = 1, drawableH = 1;
  SDL_GetWindowSize(window, &windowW, &windowH);
  SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
  // Mouse positions come in window units; the game works in drawable pixels, y up.
  auto fromMouse = [&](int x, int y) {
    // Window units and pixels differ on high-density screens: with a 540 x 960 window and a 1080 x
    // 1920 drawable, a click at (100, 200) becomes (200, 1520). The max keeps a window of size 0
    // from causing a division by zero.
    float sx = static_cast<float>(drawableW) / static_cast<float>(std::max(windowW, 1));
    float sy = static_cast<float>(drawableH) / static_cast<float>(std::max(windowH, 1));
    return Vec2{static_cast<float>(x) * sx, static_cast<float>(drawableH) - static_cast<float>(y) * sy};
  };
  // SDL gives finger positions as fractions of the window, measured from the top left: (0.25, 0.1)
  // on a 1080 x 1920 drawable becomes (270, 1728).
  auto fromFinger = [&](float x, float y) {
    return Vec2{x * static_cast<float>(drawableW), (1.0f - y) * static_cast<float>(drawableH)};
  };
  switch (event.type) {
    case SDL_QUIT:
      events.push_back({Type::Quit, 0, {}, false});
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
          event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        // A held key repeats; one press is one back.
        if (!event.key.repeat) events.push_back({Type::Back, 0, {}, false});
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      events.push_back({event.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp,
                        PlatformEvent::MOUSE_POINTER_ID, fromMouse(event.button.x, event.button.y),
                        event.type == SDL_MOUSEBUTTONDOWN});
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      events.push_back({Type::PointerMove, PlatformEvent::MOUSE_POINTER_ID,
                        fromMouse(event.motion.x, event.motion.y),
                        (event.motion.state & SDL_BUTTON_LMASK) != 0});
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // The wheel acts where the mouse is, so the scroll view under it takes it.
      events.push_back({Type::Wheel, PlatformEvent::MOUSE_POINTER_ID,
                        fromMouse(event.wheel.mouseX, event.wheel.mouseY), false,
                        Vec2{event.wheel.preciseX, event.wheel.preciseY}});
      break;
    case SDL_FINGERDOWN: {
      int id = TouchId(event.tfinger.touchId, event.tfinger.fingerId, true);
      events.push_back({Type::PointerDown, id, fromFinger(event.tfinger.x, event.tfinger.y), true});
      break;
    }
    case SDL_FINGERMOTION: {
      // Motion of a finger whose press was not seen is dropped rather than given an id.
      int id = TouchId(event.tfinger.touchId, event.tfinger.fingerId, false);
      if (id >= 0)
        events.push_back({Type::PointerMove, id, fromFinger(event.tfinger.x, event.tfinger.y), true});
      break;
    }
    case SDL_FINGERUP: {
      int id = TouchId(event.tfinger.touchId, event.tfinger.fingerId, false);
      if (id < 0) break;
      events.push_back({Type::PointerUp, id, fromFinger(event.tfinger.x, event.tfinger.y), false});
      // Frees the id once the up event carries it; the next finger down may get the same one.
      std::erase_if(fingers, [&](const Finger& f) { return f.id == id; });
      break;
    }
    default:
      break;
  }
}

PixelSize SdlPlatform::DrawableSize() const {
  PixelSize size;
  SDL_GL_GetDrawableSize(window, &size.width, &size.height);
  return size;
}

void SdlPlatform::SwapBuffers() { SDL_GL_SwapWindow(window); }

double SdlPlatform::Ticks() const {
  // Subtracted as integers before the conversion, which keeps the precision a large counter value
  // would lose as a double.
  return static_cast<double>(SDL_GetPerformanceCounter() - startCounter) * counterPeriod;
}

void SdlPlatform::Delay(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace engine
