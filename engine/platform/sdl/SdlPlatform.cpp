#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

namespace {
constexpr Uint32 SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && value[0] != '\0';
}

/// SDL's drivers that need no display: asked for, they serve tests and pictures; fallen back to,
/// they would run the game in a window nobody can see.
bool Invisible(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

}  // namespace

SdlPlatform::Area SdlPlatform::FitWindow(int width, int height, Area usable, Borders borders) {
  const int roomW = usable.width - borders.left - borders.right;
  const int roomH = usable.height - borders.top - borders.bottom;
  Area a{0, 0, width, height};
  if (roomW > 0 && roomH > 0 && width > 0 && height > 0) {
    // The shape is kept: the side that is short of room decides, the other follows (rounded down).
    if (a.height > roomH) {
      a.height = roomH;
      a.width = static_cast<int>(static_cast<long>(width) * roomH / height);
    }
    if (a.width > roomW) {
      a.width = roomW;
      a.height = static_cast<int>(static_cast<long>(height) * roomW / width);
    }
  }
  a.x = usable.x + borders.left + (roomW - a.width) / 2;
  a.y = usable.y + borders.top + (roomH - a.height) / 2;
  return a;
}

SdlPlatform::SdlPlatform(const Options& options) {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // the variable SDL_VIDEODRIVER too
  const bool driverAsked = asked && asked[0] != '\0';
  const std::string noDisplay = "Failed to open the window: there is no display ";
  if (!driverAsked) {
    const bool x11 = IsSet("DISPLAY"), wayland = IsSet("WAYLAND_DISPLAY");
    if (!x11 && !wayland)
      throw std::runtime_error(noDisplay + "(neither DISPLAY nor WAYLAND_DISPLAY is set).");
    // Only the kind of display the environment names: SDL would try the others in turn (each
    // with its own complaints) and end on an invisible window.
    if (x11 != wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
  }
  const bool started = SDL_InitSubSystem(SUBSYSTEMS) == 0;
  if (!driverAsked) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!started) {
    if (!driverAsked) throw std::runtime_error(noDisplay + "(none answers at DISPLAY or WAYLAND_DISPLAY).");
    throw std::runtime_error(std::string("Failed to start SDL video: ") + SDL_GetError() + ".");
  }
  const char* driverName = SDL_GetCurrentVideoDriver();
  const std::string driver = driverName ? driverName : "";
  if (!driverAsked && Invisible(driver)) {
    SDL_QuitSubSystem(SUBSYSTEMS);
    throw std::runtime_error(noDisplay + "(none answers at DISPLAY or WAYLAND_DISPLAY).");
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Frames are drawn off screen with their own depth buffer and only copied to the window.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  // A real display gets a window that shows whole on it (a 960 tall one on a 768 screen would
  // lose its top and bottom); the made-up display of the offscreen driver gets the size asked.
  SDL_Rect bounds{};
  const bool fit = !Invisible(driver) && SDL_GetDisplayUsableBounds(0, &bounds) == 0;
  const Area usable{bounds.x, bounds.y, bounds.w, bounds.h};
  const Area first =
      fit ? FitWindow(options.width, options.height, usable, {})
          : Area{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height};
  window = SDL_CreateWindow(options.title.c_str(), first.x, first.y, first.width, first.height,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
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
  if (fit) {
    // The frame is known only once the window manager has framed the window, a moment after it
    // shows; without a window manager there is none. Its events stay queued for PollEvents.
    Borders b;
    for (int i = 0; i < 10; ++i) {
      SDL_PumpEvents();
      if (SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) == 0 &&
          (b.top || b.left || b.bottom || b.right))
        break;
      b = {};
      SDL_Delay(10);
    }
    const Area placed = FitWindow(options.width, options.height, usable, b);
    if (placed.width != first.width || placed.height != first.height)
      SDL_SetWindowSize(window, placed.width, placed.height);
    SDL_SetWindowPosition(window, placed.x, placed.y);
  }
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
    float sx = static_cast<float>(drawableW) / static_cast<float>(std::max(windowW, 1));
    float sy = static_cast<float>(drawableH) / static_cast<float>(std::max(windowH, 1));
    return Vec2{static_cast<float>(x) * sx, static_cast<float>(drawableH) - static_cast<float>(y) * sy};
  };
  auto fromFinger = [&](float x, float y) {
    return Vec2{x * static_cast<float>(drawableW), (1.0f - y) * static_cast<float>(drawableH)};
  };
  switch (event.type) {
    case SDL_QUIT:
      events.push_back({Type::Quit, 0, {}, false});
      break;
    case SDL_KEYDOWN: {
      // A held key repeats; one press is one press.
      if (event.key.repeat) break;
      const SDL_Scancode key = event.key.keysym.scancode;
      const bool enter = key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER;
      if (key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_AC_BACK) {
        events.push_back({Type::Back, 0, {}, false});
      } else if (key == SDL_SCANCODE_F11 || (enter && (event.key.keysym.mod & KMOD_ALT))) {
        ToggleFullscreen();
      } else if (enter || key == SDL_SCANCODE_SPACE) {
        events.push_back({Type::Submit, 0, {}, false});
      }
      break;
    }
    case SDL_WINDOWEVENT: {
      if (event.window.windowID != SDL_GetWindowID(window)) break;
      const bool wasActive = focused_ && !minimised_;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimised_ = false;
          break;
        default:
          break;
      }
      const bool active = focused_ && !minimised_;
      if (active != wasActive) events.push_back({active ? Type::Resume : Type::Suspend, 0, {}, false});
      break;
    }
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
      int id = TouchId(event.tfinger.touchId, event.tfinger.fingerId, false);
      if (id >= 0)
        events.push_back({Type::PointerMove, id, fromFinger(event.tfinger.x, event.tfinger.y), true});
      break;
    }
    case SDL_FINGERUP: {
      int id = TouchId(event.tfinger.touchId, event.tfinger.fingerId, false);
      if (id < 0) break;
      events.push_back({Type::PointerUp, id, fromFinger(event.tfinger.x, event.tfinger.y), false});
      std::erase_if(fingers, [&](const Finger& f) { return f.id == id; });
      break;
    }
    default:
      break;
  }
}

void SdlPlatform::ToggleFullscreen() {
  // Desktop fullscreen: the display keeps its mode, the window covers it; the drawable size the
  // input step reads each frame follows.
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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
