#include "engine/platform/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

bool instanceOpen = false;

// Where the canvas's top-left corner is in the page's client area, for events that come to the
// window (a drag that left the canvas).
EM_JS(void, tridrop_element_origin, (const char* selector, double* x, double* y), {
  var element = document.querySelector(UTF8ToString(selector));
  var rect = element ? element.getBoundingClientRect() : {left : 0, top : 0};
  HEAPF64[x >> 3] = rect.left;
  HEAPF64[y >> 3] = rect.top;
});

}  // namespace

WebPlatform::WebPlatform(const Options& options) : canvas(options.canvas) {
  if (instanceOpen) throw std::runtime_error("Failed to open the canvas: another WebPlatform is open.");
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // Frames are drawn off screen with their own depth and multisampling, then only copied here.
  attributes.alpha = false;
  attributes.depth = false;
  attributes.stencil = false;
  attributes.antialias = false;
  attributes.preserveDrawingBuffer = false;
  context = emscripten_webgl_create_context(canvas.c_str(), &attributes);
  if (context <= 0)
    throw std::runtime_error("Failed to create a WebGL 2 context on '" + canvas +
                             "': the browser gave none (emscripten result " + std::to_string(context) + ").");
  emscripten_webgl_make_context_current(context);
  start = emscripten_get_now();
  instanceOpen = true;
  FitCanvas();

  const char* c = canvas.c_str();
  emscripten_set_mousedown_callback(c, this, true, &WebPlatform::OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebPlatform::OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebPlatform::OnMouse);
  emscripten_set_touchstart_callback(c, this, true, &WebPlatform::OnTouch);
  emscripten_set_touchmove_callback(c, this, true, &WebPlatform::OnTouch);
  emscripten_set_touchend_callback(c, this, true, &WebPlatform::OnTouch);
  emscripten_set_touchcancel_callback(c, this, true, &WebPlatform::OnTouch);
  emscripten_set_wheel_callback(c, this, true, &WebPlatform::OnWheel);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebPlatform::OnKey);
  emscripten_set_visibilitychange_callback(this, true, &WebPlatform::OnVisibility);
}

WebPlatform::~WebPlatform() {
  const char* c = canvas.c_str();
  emscripten_set_mousedown_callback(c, nullptr, true, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
  emscripten_set_touchstart_callback(c, nullptr, true, nullptr);
  emscripten_set_touchmove_callback(c, nullptr, true, nullptr);
  emscripten_set_touchend_callback(c, nullptr, true, nullptr);
  emscripten_set_touchcancel_callback(c, nullptr, true, nullptr);
  emscripten_set_wheel_callback(c, nullptr, true, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
  emscripten_webgl_make_context_current(0);
  emscripten_webgl_destroy_context(context);
  instanceOpen = false;
}

void WebPlatform::FitCanvas() {
  double w = 0, h = 0;
  if (emscripten_get_element_css_size(canvas.c_str(), &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w < 1 || h < 1)
    return;  // not laid out yet: keep the last size
  cssWidth = w;
  cssHeight = h;
  double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
  PixelSize wanted{static_cast<int>(std::lround(w * ratio)), static_cast<int>(std::lround(h * ratio))};
  if (wanted == size) return;
  emscripten_set_canvas_element_size(canvas.c_str(), wanted.width, wanted.height);
  size = wanted;
}

void WebPlatform::PollEvents(std::vector<PlatformEvent>& events) {
  FitCanvas();
  events.clear();
  events.swap(queued);
}

double WebPlatform::Ticks() const {
  const double now = hidden ? hiddenSince : emscripten_get_now();
  return (now - start - timeHidden) / 1000.0;
}

Vec2 WebPlatform::ToDrawable(double x, double y) const {
  double sx = size.width / cssWidth, sy = size.height / cssHeight;
  return {static_cast<float>(x * sx), static_cast<float>(size.height - y * sy)};
}

int WebPlatform::TouchId(long identifier, bool allocate) {
  for (const Finger& f : fingers)
    if (f.identifier == identifier) return f.id;
  if (!allocate) return -2;
  int id = 0;
  while (std::any_of(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.id == id; })) ++id;
  fingers.push_back({identifier, id});
  return id;
}

int WebPlatform::OnMouse(int type, const EmscriptenMouseEvent* e, void* userData) {
  auto& self = *static_cast<WebPlatform*>(userData);
  using Type = PlatformEvent::Type;
  // Down comes from the canvas, move and up from the window: both as client coordinates.
  double originX = 0, originY = 0;
  tridrop_element_origin(self.canvas.c_str(), &originX, &originY);
  Vec2 at =
      self.ToDrawable(static_cast<double>(e->clientX) - originX, static_cast<double>(e->clientY) - originY);
  const int mouse = PlatformEvent::MOUSE_POINTER_ID;
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (e->button != 0) return false;
      self.mouseDown = true;
      self.queued.push_back({Type::PointerDown, mouse, at, true});
      return true;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (e->button != 0 || !self.mouseDown) return false;
      self.mouseDown = false;
      self.queued.push_back({Type::PointerUp, mouse, at, false});
      return false;  // the page's own controls may want the release too
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      // Hovering outside the canvas is nobody's business; a drag that left it still counts.
      if (!self.mouseDown && (at.x < 0 || at.y < 0 || at.x > self.size.width || at.y > self.size.height))
        return false;
      self.queued.push_back({Type::PointerMove, mouse, at, self.mouseDown});
      return false;
    default:
      return false;
  }
}

int WebPlatform::OnTouch(int type, const EmscriptenTouchEvent* e, void* userData) {
  auto& self = *static_cast<WebPlatform*>(userData);
  using Type = PlatformEvent::Type;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    // Touch positions are relative to the canvas, where every touch of ours started.
    Vec2 at = self.ToDrawable(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      self.queued.push_back({Type::PointerDown, self.TouchId(t.identifier, true), at, true});
      continue;
    }
    int id = self.TouchId(t.identifier, false);
    if (id < 0) continue;
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
      self.queued.push_back({Type::PointerMove, id, at, true});
    } else {  // end or cancel
      self.queued.push_back({Type::PointerUp, id, at, false});
      std::erase_if(self.fingers, [&](const Finger& f) { return f.id == id; });
    }
  }
  // Handled: the browser then neither scrolls nor makes up mouse events from the touch.
  return true;
}

int WebPlatform::OnWheel(int, const EmscriptenWheelEvent* e, void* userData) {
  auto& self = *static_cast<WebPlatform*>(userData);
  // Browsers give pixels (Chromium: 100 a notch), lines (Firefox: 3 a notch) or pages; down
  // the page is positive there, away from the user positive here.
  double perStep = 1;
  if (e->deltaMode == DOM_DELTA_PIXEL) perStep = 100;
  if (e->deltaMode == DOM_DELTA_LINE) perStep = 3;
  Vec2 steps{static_cast<float>(e->deltaX / perStep), static_cast<float>(-e->deltaY / perStep)};
  Vec2 at = self.ToDrawable(static_cast<double>(e->mouse.targetX), static_cast<double>(e->mouse.targetY));
  self.queued.push_back(
      {PlatformEvent::Type::Wheel, PlatformEvent::MOUSE_POINTER_ID, at, self.mouseDown, steps});
  return true;  // the page itself does not scroll
}

int WebPlatform::OnKey(int, const EmscriptenKeyboardEvent* e, void* userData) {
  auto& self = *static_cast<WebPlatform*>(userData);
  PlatformEvent::Type type;
  if (std::strcmp(e->key, "Escape") == 0) {
    type = PlatformEvent::Type::Back;
  } else if (std::strcmp(e->key, "Enter") == 0 || std::strcmp(e->key, " ") == 0) {
    // Alt+Enter is the desktop's fullscreen; the page has its own button for that.
    if (e->altKey) return false;
    type = PlatformEvent::Type::Submit;
  } else {
    return false;  // other keys stay the browser's
  }
  // A held key repeats; one press is one press.
  if (!e->repeat) self.queued.push_back({type, 0, {}, false});
  return true;
}

int WebPlatform::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* userData) {
  auto& self = *static_cast<WebPlatform*>(userData);
  const bool hidden = e->hidden != 0;
  if (hidden == self.hidden) return false;
  self.hidden = hidden;
  if (hidden) {
    self.hiddenSince = emscripten_get_now();
  } else {
    self.timeHidden += emscripten_get_now() - self.hiddenSince;
  }
  self.queued.push_back({hidden ? PlatformEvent::Type::Suspend : PlatformEvent::Type::Resume, 0, {}, false});
  if (hidden && self.onHidden) self.onHidden();
  return false;
}

}  // namespace engine
