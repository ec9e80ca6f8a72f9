// The SDL platform on the offscreen video driver: events are pushed into SDL's queue by hand.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/sdl/SdlPlatform.h"
#include "tests/support/GlContextProbe.h"

using namespace engine;

namespace {

using Type = PlatformEvent::Type;
constexpr int W = 200, H = 300;

// Gives each test its own 200 by 300 platform. The Push helpers only queue raw SDL events; nothing
// is translated until Poll drains the queue, so a test pushes its whole script first and then
// checks the list that comes out, in order.
class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    // A skip raised in SetUp returns at once and keeps the test body from running, so no test
    // dereferences the platform pointer while it is still null.
    if (!support::GlContextAvailable(why)) GTEST_SKIP() << why;
    // With a context to be had, a platform that fails to open is a failure, not a skip.
    platform = std::make_unique<SdlPlatform>(SdlPlatform::Options{"test", W, H, false});
    // The tests compare exact event counts, so whatever opening the window queued has to be
    // drained before they push their own.
    std::vector<PlatformEvent> startup;
    platform->PollEvents(startup);  // window-shown and similar
  }

  std::vector<PlatformEvent> Poll() {
    std::vector<PlatformEvent> events;
    platform->PollEvents(events);
    return events;
  }

  static void PushMouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  static void PushMouseMotion(int x, int y, Uint32 state, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.state = state;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }
  // Finger positions are fractions of the window, 0 to 1, with y running down from the top, unlike
  // the mouse helpers' pixels. The touch device is the same for all fingers, so they differ by
  // finger id alone.
  static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }

  std::unique_ptr<SdlPlatform> platform;
};

}  // namespace

TEST_F(SdlPlatformTest, DrawableSizeIsTheWindowsOnTheOffscreenDriver) {
  EXPECT_EQ(platform->DrawableSize(), (PixelSize{W, H}));
}

TEST_F(SdlPlatformTest, MouseBecomesPointerMinusOneWithYFlippedToBottomLeft) {
  // With no button held a motion still arrives as a PointerMove, but with pressed false; the later
  // one carries the left button's mask and is expected as pressed.
  PushMouseMotion(10, 20, 0);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
  PushMouseMotion(15, 40, SDL_BUTTON_LMASK);
  PushMouseButton(SDL_MOUSEBUTTONUP, 15, 40);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT);  // only the left button drags
  auto events = Poll();
  // Five events go in and four come out, as the right button's press is dropped.
  ASSERT_EQ(events.size(), 4u);
  const Type types[] = {Type::PointerMove, Type::PointerDown, Type::PointerMove, Type::PointerUp};
  const bool pressed[] = {false, true, true, false};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].type, types[i]);
    EXPECT_EQ(events[i].pointerId, PlatformEvent::MOUSE_POINTER_ID);
    EXPECT_EQ(events[i].pressed, pressed[i]);
  }
  // SDL counts y from the top and the engine from the bottom: 300 - 20 = 280 here, and 300 - 40 =
  // 260 for the release.
  EXPECT_EQ(events[1].position, (Vec2{10, H - 20}));
  EXPECT_EQ(events[3].position, (Vec2{15, H - 40}));
}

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
  // Eight events go in. The two mouse copies and the motion of the unknown finger 999 vanish,
  // which leaves five.
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].type, Type::PointerDown);
  EXPECT_EQ(events[0].pointerId, 0);
  // The fractions scale by the window and then y flips: 0.25 * 200 = 50 and 300 - 0.5 * 300 = 150.
  // For the second finger y is 0, the top edge, which becomes 300.
  EXPECT_EQ(events[0].position, (Vec2{50, 150}));
  EXPECT_EQ(events[1].pointerId, 1);
  EXPECT_EQ(events[1].position, (Vec2{150, 300}));
  EXPECT_EQ(events[2].type, Type::PointerMove);
  EXPECT_EQ(events[2].pointerId, 0);
  // 0.5 * 200 = 100 and 300 - 0.25 * 300 = 225.
  EXPECT_EQ(events[2].position, (Vec2{100, 225}));
  EXPECT_EQ(events[3].type, Type::PointerUp);
  EXPECT_EQ(events[3].pointerId, 0);
  EXPECT_FALSE(events[3].pressed);
  EXPECT_EQ(events[4].type, Type::PointerDown);
  // Finger 1002 is still down and holds id 1, so the newcomer gets the 0 that finger 1001 gave
  // back, not a fresh 2.
  EXPECT_EQ(events[4].pointerId, 0);
}

TEST_F(SdlPlatformTest, TheWheelActsWhereTheMouseIsWithItsFractionalSteps) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // The whole step differs from the precise one on purpose: code that read this field would report
  // 1 where 1.5 is expected.
  wheel.wheel.y = 1;
  wheel.wheel.preciseY = 1.5f;  // a smooth wheel: what a step is worth, not rounded
  wheel.wheel.preciseX = -0.5f;
  wheel.wheel.mouseX = 30;
  wheel.wheel.mouseY = 70;
  SDL_PushEvent(&wheel);
  // SDL_PushEvent copies the event, so the same struct can be changed and pushed again without
  // touching the one already queued.
  wheel.wheel.which = SDL_TOUCH_MOUSEID;  // a copy SDL made from a touch gesture
  SDL_PushEvent(&wheel);
  auto events = Poll();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, Type::Wheel);
  EXPECT_EQ(events[0].pointerId, PlatformEvent::MOUSE_POINTER_ID);
  EXPECT_EQ(events[0].position, (Vec2{30, H - 70}));
  EXPECT_EQ(events[0].wheel, (Vec2{-0.5f, 1.5f}));
}

TEST_F(SdlPlatformTest, EscapeIsOneBackPressAndClosingTheWindowAsksToQuit) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  SDL_PushEvent(&key);
  key.key.repeat = 1;  // the key held down: no second press
  SDL_PushEvent(&key);
  key.key.repeat = 0;
  key.key.keysym.scancode = SDL_SCANCODE_SPACE;  // other keys do nothing
  SDL_PushEvent(&key);
  key.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&key);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  auto events = Poll();
  // Of the five events pushed, the repeat and the space key yield nothing. Escape and the system
  // back key give one Back each, followed by the Quit.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, Type::Back);
  EXPECT_EQ(events[1].type, Type::Back);
  EXPECT_EQ(events[2].type, Type::Quit);
}

TEST_F(SdlPlatformTest, TicksRiseWithDelay) {
  double before = platform->Ticks();
  platform->Delay(0.02);
  double after = platform->Ticks();
  // The lower bound allows a millisecond of slack in the timer. The upper one is wide enough for a
  // busy machine, yet would still catch a clock that counted in milliseconds, where the wait would
  // read as about 20.
  EXPECT_GE(after - before, 0.019);
  EXPECT_LT(after - before, 1.0);
}
