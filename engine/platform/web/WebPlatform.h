// The browser platform: the page's canvas with a WebGL 2 context (OpenGL ES 3.0), mouse and touch
// as pointers, the page's clock. Emscripten's html5 API underneath.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

struct EmscriptenKeyboardEvent;
struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;
struct EmscriptenVisibilityChangeEvent;
struct EmscriptenWheelEvent;

namespace engine {

class WebPlatform : public Platform {
 public:
  struct Options {
    std::string canvas = "#canvas";  ///< CSS selector of the canvas to draw into
  };

  /// Makes a WebGL 2 context on the canvas current. Throws "Failed to ..." when the browser
  /// cannot give one. Only one may exist at a time (the event callbacks are the page's).
  explicit WebPlatform(const Options& options);
  WebPlatform() : WebPlatform(Options{}) {}
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  /// Mouse: left button only, id MOUSE_POINTER_ID, moves also while hovering; a drag goes on
  /// outside the canvas until the button comes up. Touch: each finger its own id (the lowest
  /// free one); the mouse events a browser makes up from touches are suppressed. The wheel over
  /// the canvas: steps, one a notch (a page counts as one). Esc, unrepeated: Back; Enter and
  /// Space: Submit. The page hidden: Suspend, shown again: Resume. Nothing quits: a page is
  /// closed by the browser. Also fits the drawing buffer to the canvas's displayed size at the
  /// screen's pixel ratio.
  void PollEvents(std::vector<PlatformEvent>& events) override;
  PixelSize DrawableSize() const override { return size; }
  /// The browser shows the frame when the animation-frame callback returns.
  void SwapBuffers() override {}
  /// Seconds since the start, the time the page was hidden left out: a hidden page runs no
  /// frame, and the first frame back must not count the time away.
  double Ticks() const override;

  /// Called when the page is hidden, once Suspend is queued: a browser runs no animation frame
  /// for a hidden page, so whoever drives the frames runs one to hear it (sound stops at once).
  std::function<void()> onHidden;
  /// Nothing: the browser paces frames, and its main thread must not sleep.
  void Delay(double) override {}

 private:
  static int OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static int OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static int OnWheel(int type, const EmscriptenWheelEvent* event, void* self);
  static int OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static int OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  void FitCanvas();
  /// CSS pixels from the canvas's top left to drawable pixels, y up.
  Vec2 ToDrawable(double x, double y) const;
  int TouchId(long identifier, bool allocate);

  struct Finger {
    long identifier;
    int id;
  };

  std::string canvas;
  int context = 0;  ///< EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
  double start = 0;
  PixelSize size;
  double cssWidth = 1, cssHeight = 1;
  bool mouseDown = false;
  bool hidden = false;     ///< the page was last reported hidden
  double hiddenSince = 0;  ///< emscripten_get_now() when it was hidden
  double timeHidden = 0;   ///< milliseconds hidden before that
  std::vector<Finger> fingers;
  std::vector<PlatformEvent> queued;  ///< filled by the browser's event callbacks
};

}  // namespace engine
