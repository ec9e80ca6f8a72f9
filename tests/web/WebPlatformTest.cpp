// The browser platform on the test page's canvas: its drawing buffer follows the displayed size,
// and the page's mouse and touch events come out as pointers in drawable pixels, y up.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "engine/platform/web/WebPlatform.h"

namespace engine {
namespace {

using Type = PlatformEvent::Type;

// The page's canvas: `width` x `height` CSS pixels, away from the window's corner.
EM_JS(void, PlaceCanvas, (int width, int height), {
  var c = document.getElementById("canvas");
  c.style.position = "absolute";
  c.style.left = "40px";
  c.style.top = "30px";
  c.style.width = width + "px";
  c.style.height = height + "px";
});

// A mouse event at (x, y) from the canvas's top left, sent to the canvas or to the window.
EM_JS(void, MouseAt, (const char* type, int x, int y, int button, int toWindow), {
  var c = document.getElementById("canvas");
  var rect = c.getBoundingClientRect();
  (toWindow ? window : c).dispatchEvent(new MouseEvent(UTF8ToString(type), {
    clientX : rect.left + x,
    clientY : rect.top + y,
    button : button,
    buttons : button == 0 ? 1 : 2,
    bubbles : true,
    cancelable : true
  }));
});

void Mouse(const char* type, int x, int y, int button = 0, bool toWindow = false) {
  MouseAt(type, x, y, button, toWindow ? 1 : 0);
}
constexpr bool WINDOW = true;

// A touch event from `flat`: the changed touches, then those that stay down, each list as its
// length and then (identifier, x, y) per touch.
EM_JS(void, TouchAt, (const char* type, const int* flat), {
  var c = document.getElementById("canvas");
  var rect = c.getBoundingClientRect();
  var at = flat >> 2;
  function read() {
    var n = HEAP32[at++];
    var out = [];
    for (var i = 0; i < n; ++i, at += 3) {
      out.push(new Touch({
        identifier : HEAP32[at],
        target : c,
        clientX : rect.left + HEAP32[at + 1],
        clientY : rect.top + HEAP32[at + 2]
      }));
    }
    return out;
  }
  var changed = read();
  var still = read();
  var name = UTF8ToString(type);
  var down = name == "touchend" || name == "touchcancel" ? still : still.concat(changed);
  c.dispatchEvent(new TouchEvent(
      name,
      {touches : down, targetTouches : down, changedTouches : changed, bubbles : true, cancelable : true}));
});

using TouchList = std::vector<std::array<int, 3>>;  ///< (identifier, x, y) from the canvas's top left

void Touch(const char* type, const TouchList& changed, const TouchList& still = {}) {
  std::vector<int> flat;
  for (const TouchList* list : {&changed, &still}) {
    flat.push_back(static_cast<int>(list->size()));
    for (const auto& t : *list) flat.insert(flat.end(), t.begin(), t.end());
  }
  TouchAt(type, flat.data());
}

// A wheel turned over the canvas at (x, y) from its top left, by `deltaY` in `mode` (0 pixels,
// 1 lines, 2 pages) as the browser reports it.
EM_JS(void, WheelAt, (int x, int y, double deltaY, int mode), {
  var c = document.getElementById("canvas");
  var rect = c.getBoundingClientRect();
  c.dispatchEvent(new WheelEvent("wheel", {
    clientX : rect.left + x,
    clientY : rect.top + y,
    deltaY : deltaY,
    deltaMode : mode,
    bubbles : true,
    cancelable : true
  }));
});

// A key pressed in the page (`repeat` as a held key's later events have it).
EM_JS(void, KeyDown, (const char* key, int repeat), {
  window.dispatchEvent(new KeyboardEvent(
      "keydown", {key : UTF8ToString(key), repeat : !!repeat, bubbles : true, cancelable : true}));
});

EM_JS(void, SetPixelRatio, (double ratio),
      { Object.defineProperty(window, "devicePixelRatio", {value : ratio, configurable : true}); });

EM_JS(int, CanvasBufferWidth, (), { return document.getElementById("canvas").width; });

class WebPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { PlaceCanvas(200, 300); }
  std::vector<PlatformEvent> Poll() {
    std::vector<PlatformEvent> events;
    platform.PollEvents(events);
    return events;
  }
  static void Expect(const PlatformEvent& e, Type type, int id, Vec2 at, bool pressed) {
    EXPECT_EQ(e.type, type);
    EXPECT_EQ(e.pointerId, id);
    EXPECT_FLOAT_EQ(e.position.x, at.x);
    EXPECT_FLOAT_EQ(e.position.y, at.y);
    EXPECT_EQ(e.pressed, pressed);
  }
  WebPlatform platform;
};

TEST_F(WebPlatformTest, TheDrawingBufferFollowsTheDisplayedSize) {
  Poll();
  EXPECT_EQ(platform.DrawableSize(), (PixelSize{200, 300}));
  PlaceCanvas(120, 90);
  Poll();
  EXPECT_EQ(platform.DrawableSize(), (PixelSize{120, 90}));
  EXPECT_EQ(CanvasBufferWidth(), 120);
}

TEST_F(WebPlatformTest, TheLeftButtonDragsAlsoOutsideTheCanvasUntilItComesUp) {
  Poll();
  Mouse("mousemove", 10, 20, 0, WINDOW);  // hovering over the canvas
  Mouse("mousedown", 10, 20, 2);          // the right button is no pointer
  Mouse("mousedown", 10, 20);
  Mouse("mousemove", 50, 100, 0, WINDOW);
  Mouse("mousemove", -30, 100, 0, WINDOW);  // dragged off the canvas's left edge
  Mouse("mouseup", -30, 100, 0, WINDOW);
  Mouse("mousemove", -40, 100, 0, WINDOW);  // hovering outside: nobody's business
  auto events = Poll();
  ASSERT_EQ(events.size(), 5u);
  const int m = PlatformEvent::MOUSE_POINTER_ID;
  Expect(events[0], Type::PointerMove, m, {10, 280}, false);
  Expect(events[1], Type::PointerDown, m, {10, 280}, true);
  Expect(events[2], Type::PointerMove, m, {50, 200}, true);
  Expect(events[3], Type::PointerMove, m, {-30, 200}, true);
  Expect(events[4], Type::PointerUp, m, {-30, 200}, false);
  EXPECT_TRUE(Poll().empty()) << "each event is reported once";
}

TEST_F(WebPlatformTest, EachFingerIsAPointerWithTheLowestFreeId) {
  Poll();
  Touch("touchstart", {{11, 100, 150}});
  Touch("touchstart", {{12, 20, 290}}, {{11, 100, 150}});
  Touch("touchmove", {{11, 110, 140}}, {{12, 20, 290}});
  Touch("touchend", {{11, 110, 140}}, {{12, 20, 290}});
  Touch("touchstart", {{13, 5, 5}}, {{12, 20, 290}});  // takes the id the first finger left
  Touch("touchcancel", {{12, 20, 290}, {13, 5, 5}});
  auto events = Poll();
  ASSERT_EQ(events.size(), 7u);
  Expect(events[0], Type::PointerDown, 0, {100, 150}, true);
  Expect(events[1], Type::PointerDown, 1, {20, 10}, true);
  Expect(events[2], Type::PointerMove, 0, {110, 160}, true);
  Expect(events[3], Type::PointerUp, 0, {110, 160}, false);
  Expect(events[4], Type::PointerDown, 0, {5, 295}, true);
  EXPECT_EQ(events[5].type, Type::PointerUp);
  EXPECT_EQ(events[6].type, Type::PointerUp);
  EXPECT_EQ(events[5].pointerId + events[6].pointerId, 1) << "both fingers lift on a cancel";
}

TEST_F(WebPlatformTest, PositionsScaleToTheDrawingBufferAtTheScreensPixelRatio) {
  SetPixelRatio(2);
  Poll();
  EXPECT_EQ(platform.DrawableSize(), (PixelSize{400, 600}));
  Mouse("mousedown", 50, 75);
  Mouse("mouseup", 50, 75, 0, WINDOW);
  auto events = Poll();
  SetPixelRatio(1);
  ASSERT_EQ(events.size(), 2u);
  Expect(events[0], Type::PointerDown, PlatformEvent::MOUSE_POINTER_ID, {100, 450}, true);
}

TEST_F(WebPlatformTest, AWheelNotchIsOneStepAwayFromTheUserWhateverUnitTheBrowserCountsIn) {
  Poll();
  WheelAt(50, 100, -100, 0);  // Chromium: pixels, 100 a notch, up the page negative
  WheelAt(50, 100, 3, 1);     // Firefox: lines, 3 a notch
  WheelAt(50, 100, 1, 2);     // a page
  auto events = Poll();
  ASSERT_EQ(events.size(), 3u);
  const float want[] = {1, -1, -1};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Expect(events[i], Type::Wheel, PlatformEvent::MOUSE_POINTER_ID, {50, 200}, false);
    EXPECT_FLOAT_EQ(events[i].wheel.y, want[i]);
    EXPECT_FLOAT_EQ(events[i].wheel.x, 0);
  }
}

TEST_F(WebPlatformTest, EscapeIsTheBackKeyOncePerPress) {
  Poll();
  KeyDown("Escape", 0);
  KeyDown("Escape", 1);  // held: the browser repeats it
  KeyDown("a", 0);
  auto events = Poll();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, Type::Back);
}

TEST_F(WebPlatformTest, OnlyOnePlatformAtATime) { EXPECT_THROW(WebPlatform(), std::runtime_error); }

}  // namespace
}  // namespace engine
