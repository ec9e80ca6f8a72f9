// The SDL platform on the offscreen video driver: events are pushed into SDL's queue by hand.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlPlatform.h"
#include "tests/support/GlContextProbe.h"

using namespace engine;

namespace {

using Type = PlatformEvent::Type;
// Width and height differ, so a swapped axis shows in the expected positions. They are also the
// flip's base: SDL's y of 20 from the top becomes 300 - 20 = 280 from the bottom.
constexpr int W = 200, H = 300;

// Each test opens its own platform, pushes raw SDL events into the process-wide queue and reads
// back what PollEvents turns them into. No real input device takes part.
class SdlPlatformTest : public ::testing::Test {
 protected:
  // A skip here returns before the platform is made and keeps the test body from running, so the
  // tests may use `platform` without a null check.
  void SetUp() override {
    std::string why;
    if (!support::GlContextAvailable(why)) GTEST_SKIP() << why;
    // With a context to be had, a platform that fails to open is a failure, not a skip.
    platform = std::make_unique<SdlPlatform>(SdlPlatform::Options{"test", W, H, false});
    // The events of opening the window are drained and dropped here; left in the queue, they would
    // be counted in the first exact size check of a test.
    std::vector<PlatformEvent> startup;
    platform->PollEvents(startup);  // window-shown and similar
  }

  // Hands over what has queued up since the last poll, in a fresh vector, so results of one step
  // never mix with those of the next.
  std::vector<PlatformEvent> Poll() {
    std::vector<PlatformEvent> events;
    platform->PollEvents(events);
    return events;
  }

  // Coordinates are SDL's, from the top left. `which` names the mouse: SDL_TOUCH_MOUSEID marks an
  // event that SDL made up from a touch.
  static void PushMouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  // `state` is the mask of buttons held during the motion: 0 is a hover, SDL_BUTTON_LMASK a left
  // drag.
  static void PushMouseMotion(int x, int y, Uint32 state, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.state = state;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }
  // SDL gives finger positions as fractions of the window, 0 to 1 with y from the top, unlike the
  // mouse's pixels.
  static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }

  // Only the scancode is filled in, not the keycode, and no key-up follows. The repeat flag alone
  // tells a held key from a new press.
  static void PushKey(SDL_Scancode key, Uint16 mod, Uint8 repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
  }
  static void PushWindowEvent(Uint32 windowId, Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId;
    e.window.event = event;
    SDL_PushEvent(&e);
  }

  std::unique_ptr<SdlPlatform> platform;
};

}  // namespace

// The tests below rely on this one-to-one size when they compute expected positions from W and H.
TEST_F(SdlPlatformTest, DrawableSizeIsTheWindowsOnTheOffscreenDriver) {
  EXPECT_EQ(platform->DrawableSize(), (PixelSize{W, H}));
}

TEST_F(SdlPlatformTest, MouseBecomesPointerMinusOneWithYFlippedToBottomLeft) {
  PushMouseMotion(10, 20, 0);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
  // The same motion event as the first, but with the left button in its mask, has to come out as a
  // pressed move.
  PushMouseMotion(15, 40, SDL_BUTTON_LMASK);
  PushMouseButton(SDL_MOUSEBUTTONUP, 15, 40);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT);  // only the left button drags
  auto events = Poll();
  // Five events go in and four come out. The check is fatal because the loop below indexes four
  // entries.
  ASSERT_EQ(events.size(), 4u);
  const Type types[] = {Type::PointerMove, Type::PointerDown, Type::PointerMove, Type::PointerUp};
  const bool pressed[] = {false, true, true, false};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].type, types[i]);
    EXPECT_EQ(events[i].pointerId, PlatformEvent::MOUSE_POINTER_ID);
    EXPECT_EQ(events[i].pressed, pressed[i]);
  }
  EXPECT_EQ(events[1].position, (Vec2{10, H - 20}));
  EXPECT_EQ(events[3].position, (Vec2{15, H - 40}));
}

// SDL's finger ids map to small pointer ids: 1001 gets 0 and 1002 gets 1. Lifting 1001 frees 0,
// which 1003 then takes rather than 2. Of eight events pushed, the two mouse copies and the
// unknown finger's motion yield nothing.
TEST_F(SdlPlatformTest, TouchFingersGetTheirOwnIdsAndTheMouseCopiesOfTouchesAreDropped) {
  PushFinger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 50, 150, SDL_TOUCH_MOUSEID);  // SDL's copy of the touch
  PushMouseMotion(50, 150, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID);
  PushFinger(SDL_FINGERDOWN, 1002, 0.75f, 0.0f);
  PushFinger(SDL_FINGERMOTION, 1001, 0.5f, 0.25f);
  PushFinger(SDL_FINGERUP, 1001, 0.5f, 0.25f);
  PushFinger(SDL_FINGERDOWN, 1003, 0.1f, 0.1f);   // reuses the freed id
  PushFinger(SDL_FINGERMOTION, 999, 0.1f, 0.1f);  // a finger never seen going down
  auto events = Poll();
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].type, Type::PointerDown);
  EXPECT_EQ(events[0].pointerId, 0);
  // 0.25 of 200 is 50, and 0.5 down from the top of 300 leaves 150 from the bottom.
  EXPECT_EQ(events[0].position, (Vec2{50, 150}));
  EXPECT_EQ(events[1].pointerId, 1);
  EXPECT_EQ(events[1].position, (Vec2{150, 300}));
  EXPECT_EQ(events[2].type, Type::PointerMove);
  EXPECT_EQ(events[2].pointerId, 0);
  EXPECT_EQ(events[2].position, (Vec2{100, 225}));
  EXPECT_EQ(events[3].type, Type::PointerUp);
  EXPECT_EQ(events[3].pointerId, 0);
  EXPECT_FALSE(events[3].pressed);
  EXPECT_EQ(events[4].type, Type::PointerDown);
  EXPECT_EQ(events[4].pointerId, 0);
}

TEST_F(SdlPlatformTest, TheWheelActsWhereTheMouseIsWithItsFractionalSteps) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // The whole step and the precise one differ on purpose of the check: a result of 1 instead of
  // 1.5 would show that the rounded field was read.
  wheel.wheel.y = 1;
  wheel.wheel.preciseY = 1.5f;  // a smooth wheel: what a step is worth, not rounded
  wheel.wheel.preciseX = -0.5f;
  wheel.wheel.mouseX = 30;
  wheel.wheel.mouseY = 70;
  SDL_PushEvent(&wheel);
  // SDL_PushEvent copies the event, so the same struct can be changed and pushed again; only its
  // source differs this time.
  wheel.wheel.which = SDL_TOUCH_MOUSEID;  // a copy SDL made from a touch gesture
  SDL_PushEvent(&wheel);
  auto events = Poll();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, Type::Wheel);
  EXPECT_EQ(events[0].pointerId, PlatformEvent::MOUSE_POINTER_ID);
  EXPECT_EQ(events[0].position, (Vec2{30, H - 70}));
  EXPECT_EQ(events[0].wheel, (Vec2{-0.5f, 1.5f}));
}

TEST_F(SdlPlatformTest, KeysBecomeOneBackOrSubmitPressEachAndClosingTheWindowAsksToQuit) {
  struct Key {
    SDL_Scancode key;
    Uint16 mod;
    Uint8 repeat;
  };
  // Escape and the back key give Back; Return, keypad Enter and Space give Submit, and Shift does
  // not prevent it. Ten keys thus leave five presses, and the quit event makes the sixth entry.
  const Key keys[] = {
      {SDL_SCANCODE_ESCAPE, KMOD_NONE, 0},  {SDL_SCANCODE_ESCAPE, KMOD_NONE, 1},  // held: no second press
      {SDL_SCANCODE_AC_BACK, KMOD_NONE, 0}, {SDL_SCANCODE_RETURN, KMOD_NONE, 0},
      {SDL_SCANCODE_RETURN, KMOD_NONE, 1},  {SDL_SCANCODE_KP_ENTER, KMOD_NONE, 0},
      {SDL_SCANCODE_SPACE, KMOD_LSHIFT, 0}, {SDL_SCANCODE_SPACE, KMOD_NONE, 1},
      {SDL_SCANCODE_A, KMOD_NONE, 0},       {SDL_SCANCODE_TAB, KMOD_NONE, 0},  // other keys do nothing
  };
  for (const Key& k : keys) PushKey(k.key, k.mod, k.repeat);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  auto events = Poll();
  const Type expected[] = {Type::Back, Type::Back, Type::Submit, Type::Submit, Type::Submit, Type::Quit};
  ASSERT_EQ(events.size(), std::size(expected));
  for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].type, expected[i]) << i;
}

TEST_F(SdlPlatformTest, F11AndAltEnterSwitchDesktopFullscreenOnAndOffWithoutAnEvent) {
  // The platform's GL context is current on this thread, which gives access to its window through
  // SDL.
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  auto fullscreen = [&] {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the bit of plain SDL_WINDOW_FULLSCREEN, so the whole
    // mask is compared; a nonzero test would also accept exclusive fullscreen.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  };
  struct Step {
    SDL_Scancode key;
    Uint16 mod;
    Uint8 repeat;
    bool after;
  };
  // Each step starts from the mode the last one left: on, still on after the repeat, off, on by
  // Alt+Enter, off by Alt with keypad Enter.
  const Step steps[] = {
      {SDL_SCANCODE_F11, KMOD_NONE, 0, true},       {SDL_SCANCODE_F11, KMOD_NONE, 1, true},  // a repeat
      {SDL_SCANCODE_F11, KMOD_NONE, 0, false},      {SDL_SCANCODE_RETURN, KMOD_LALT, 0, true},
      {SDL_SCANCODE_KP_ENTER, KMOD_RALT, 0, false},
  };
  ASSERT_FALSE(fullscreen());
  for (const Step& s : steps) {
    PushKey(s.key, s.mod, s.repeat);
    auto events = Poll();
    EXPECT_EQ(fullscreen(), s.after) << SDL_GetScancodeName(s.key) << " mod " << s.mod;
    // Other event types may come with the switch; just Submit and Back are ruled out.
    for (const PlatformEvent& e : events) {
      EXPECT_NE(e.type, Type::Submit) << "Alt+Enter is no press of the default button";
      EXPECT_NE(e.type, Type::Back);
    }
  }
}

TEST_F(SdlPlatformTest, LosingFocusOrBeingMinimisedSuspendsAndBeingBothAgainResumes) {
  struct Step {
    Uint8 event;
    std::vector<Type> expected;
  };
  // The order matters, as focus and visibility carry over between steps. Suspend comes when the
  // first of the two is lost and Resume when both are back. Maximizing resumes at once because
  // focus was not lost after the last minimizing.
  const Step steps[] = {
      {SDL_WINDOWEVENT_FOCUS_GAINED, {}},  // the window starts focused and shown
      {SDL_WINDOWEVENT_FOCUS_LOST, {Type::Suspend}},
      {SDL_WINDOWEVENT_FOCUS_LOST, {}},
      {SDL_WINDOWEVENT_FOCUS_GAINED, {Type::Resume}},
      {SDL_WINDOWEVENT_MINIMIZED, {Type::Suspend}},
      {SDL_WINDOWEVENT_FOCUS_LOST, {}},
      {SDL_WINDOWEVENT_RESTORED, {}},  // shown again, but not yet focused
      {SDL_WINDOWEVENT_FOCUS_GAINED, {Type::Resume}},
      {SDL_WINDOWEVENT_MINIMIZED, {Type::Suspend}},
      {SDL_WINDOWEVENT_MAXIMIZED, {Type::Resume}},
      {SDL_WINDOWEVENT_RESIZED, {}},
  };
  const Uint32 id = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    PushWindowEvent(id, steps[i].event);
    std::vector<Type> got;
    for (const PlatformEvent& e : Poll()) got.push_back(e.type);
    EXPECT_EQ(got, steps[i].expected) << "step " << i;
  }
  // Another window's focus is none of this one's business.
  PushWindowEvent(id + 1, SDL_WINDOWEVENT_FOCUS_LOST);
  // The steps end with the window active, so a focus loss wrongly taken as its own would show up
  // here as a Suspend.
  EXPECT_TRUE(Poll().empty());
}

TEST_F(SdlPlatformTest, TicksRiseWithDelay) {
  double before = platform->Ticks();
  platform->Delay(0.02);
  double after = platform->Ticks();
  // Both calls work in seconds. The lower bound allows the clock to read a millisecond short; the
  // upper one would catch ticks counted in milliseconds, about 20 here.
  EXPECT_GE(after - before, 0.019);
  EXPECT_LT(after - before, 1.0);
}

// FitWindow is static and needs no window, so these cases run without the fixture, even where no
// GL context exists.
TEST(SdlPlatformFitTest, TheFirstWindowKeepsItsShapeAndShowsWholeWithItsFrameInTheUsableArea) {
  using Area = SdlPlatform::Area;
  struct Case {
    const char* what;
    Area usable;
    SdlPlatform::Borders borders;
    Area expected;
  };
  // Borders are listed top, left, bottom, right. In the second case 768 - 20 - 5 leaves 743 of
  // height, so the width is 743 * 540 / 960, cut to 417, and x is 1 + (1364 - 417) / 2, cut to
  // 474. The third case has 1016 free but stays at 960: a window is not enlarged.
  const Case cases[] = {
      {"a 1366x768 screen, no window manager", {0, 0, 1366, 768}, {}, {467, 0, 432, 768}},
      {"the same with a title bar and thin edges", {0, 0, 1366, 768}, {20, 1, 5, 1}, {474, 20, 417, 743}},
      {"room enough below a top panel", {0, 27, 1920, 1053}, {37, 0, 0, 0}, {690, 92, 540, 960}},
      {"a narrow area: the width decides", {0, 0, 300, 1000}, {}, {0, 233, 300, 533}},
      {"a second screen to the right", {1920, 0, 1366, 768}, {}, {2387, 0, 432, 768}},
  };
  for (const Case& c : cases) {
    Area a = SdlPlatform::FitWindow(540, 960, c.usable, c.borders);
    EXPECT_EQ(a, c.expected) << c.what << ": got " << a.x << "," << a.y << " " << a.width << "x" << a.height;
    // Whole inside, frame included.
    EXPECT_GE(a.x - c.borders.left, c.usable.x) << c.what;
    // The returned area excludes the frame, so each border is added on its own side. In the second
    // case 20 + 743 + 5 fills the 768 exactly.
    EXPECT_GE(a.y - c.borders.top, c.usable.y) << c.what;
    EXPECT_LE(a.x + a.width + c.borders.right, c.usable.x + c.usable.width) << c.what;
    EXPECT_LE(a.y + a.height + c.borders.bottom, c.usable.y + c.usable.height) << c.what;
  }
}
