// The desktop (and offscreen) platform: an SDL window with an OpenGL ES 3.0 context, mouse and
// touch as pointers, the desktop's keys, focus and minimising.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlPlatform : public Platform {
 public:
  struct Options {
    std::string title = "tridrop";
    int width = 540;  ///< window size in screen units (portrait by default)
    int height = 960;
    bool vsync = true;
  };

  /// A rectangle in screen units; y down, as the desktop counts.
  struct Area {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Area&) const = default;
  };
  /// The window manager's frame around a window, in screen units.
  struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
  };

  /// Opens the window and makes its GL context current. On a real display the window is at most
  /// `width` x `height`, of that shape and small enough that it and its frame fit the display's
  /// usable area, centred there; on SDL_VIDEODRIVER=offscreen it is that size exactly (no display
  /// needed). Throws "Failed to ..." when SDL, the window or the context fails, and "Failed to open
  /// the window: there is no display ..." when no video driver was asked for and SDL finds no
  /// display (it would fall back to an invisible window).
  explicit SdlPlatform(const Options& options);
  SdlPlatform() : SdlPlatform(Options{}) {}
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  /// Mouse: left button only, id MOUSE_POINTER_ID, moves also while hovering; the wheel where the
  /// mouse is. Touch: each finger its own id; the mouse events SDL makes up from touches are
  /// dropped. Back on Esc or the Android back key, Submit on Enter or Space, not on their repeats;
  /// F11 and Alt+Enter switch desktop fullscreen on and off here and report nothing. Suspend when
  /// the window stops being focused and shown (focus lost, minimised), Resume when it is both
  /// again; a window starts as both. Quit on closing the window.
  void PollEvents(std::vector<PlatformEvent>& events) override;
  PixelSize DrawableSize() const override;
  void SwapBuffers() override;
  double Ticks() const override;
  void Delay(double seconds) override;

  /// The first window's place: `width` x `height` (shrunk to that shape where it must be) with
  /// `borders` around it inside `usable`, centred there; the client area, as SDL places windows.
  static Area FitWindow(int width, int height, Area usable, Borders borders);

 private:
  void ToggleFullscreen();
  void Translate(const SDL_Event& event, std::vector<PlatformEvent>& events);
  int TouchId(std::int64_t touch, std::int64_t finger, bool allocate);

  struct Finger {
    std::int64_t touch, finger;
    int id;
  };

  SDL_Window* window = nullptr;
  void* context = nullptr;  ///< SDL_GLContext
  std::uint64_t startCounter = 0;
  double counterPeriod = 0;  ///< seconds per performance-counter tick
  std::vector<Finger> fingers;
  bool focused_ = true;
  bool minimised_ = false;
};

}  // namespace engine
