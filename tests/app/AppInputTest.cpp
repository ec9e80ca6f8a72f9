// The app's input step: what the platform reports reaches the UI as pointer events.
#include "app/AppInput.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/InputReplay.h"
#include "app/PlatformInput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/app/AppRun.h"
#include "tests/support/GlContextProbe.h"

namespace {

/// Hands out the events a test queued, once.
class ScriptedPlatform : public engine::Platform {
 public:
  std::vector<engine::PlatformEvent> next;
  // The reference size, at which recorded positions equal window pixels; a test that needs scaling
  // sets another.
  engine::PixelSize size{540, 960};
  void PollEvents(std::vector<engine::PlatformEvent>& events) override {
    // The swap hands the queue over without copying. What the caller's vector held lands in
    // `next`, so it is cleared, or the following poll would hand it back as new events.
    events.swap(next);
    next.clear();
  }
  engine::PixelSize DrawableSize() const override { return size; }
  void SwapBuffers() override {}
  double Ticks() const override { return 0; }
  void Delay(double) override {}
};

TEST(AppInputTest, TheMouseWheelScrollsTheScrollViewUnderTheMouse) {
  engine::Engine engine;
  engine::Time::SetTargetFrameRate(30);
  ScriptedPlatform platform;
  app::PlatformInput source(platform);
  engine.AddSystem(std::make_unique<app::AppInput>(std::vector<engine::InputSource*>{&source}));
  engine.AddSystem(std::make_unique<engine::EventSystem>());
  // A 100x100 window at the screen's lower-left corner over content 400 tall, at its top.
  auto& canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& view = engine::GameObject::Create<engine::RectTransform>("View", &canvas.GetTransform());
  auto& viewRect = static_cast<engine::RectTransform&>(view.GetTransform());
  viewRect.SetAnchors({0, 0}, {0, 0});
  viewRect.SetPivot({0, 0});
  viewRect.SetSizeDelta({100, 100});
  view.AddComponent<engine::Image>();
  auto& content = engine::GameObject::Create<engine::RectTransform>("Content", &view.GetTransform());
  auto& contentRect = static_cast<engine::RectTransform&>(content.GetTransform());
  // Anchor and pivot are both the top left corner, so a y of 0 shows the top of the content and a
  // positive y moves it up, bringing lower parts into the window.
  contentRect.SetAnchors({0, 1}, {0, 1});
  contentRect.SetPivot({0, 1});
  contentRect.SetSizeDelta({100, 400});
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.content = &contentRect;
  scroll.scrollSensitivity = 10;
  // One frame without events, so that the wheel meets a scene which has already run once.
  engine.Frame();

  using T = engine::PlatformEvent::Type;
  // Only the first event lies over the 100x100 view. Its 2 steps times the sensitivity of 10 give
  // 20; if the second event counted too, the result would be 70, still inside the 300 units of
  // travel.
  platform.next = {
      {T::Wheel, engine::PlatformEvent::MOUSE_POINTER_ID, {50, 50}, false, {0, -2}},
      {T::Wheel, engine::PlatformEvent::MOUSE_POINTER_ID, {300, 300}, false, {0, -5}}};  // elsewhere
  engine.Frame();
  EXPECT_FLOAT_EQ(contentRect.AnchoredPosition().y, 20) << "two steps down the content";
}

using T = engine::PlatformEvent::Type;

/// An engine on the wall clock with the app's input step, the event system and silent audio.
class AppInputSuspendTest : public ::testing::Test {
 protected:
  AppInputSuspendTest() {
    input = &engine.AddSystem(std::make_unique<app::AppInput>(std::vector<engine::InputSource*>{&source}));
    engine.AddSystem(std::make_unique<engine::EventSystem>());
    auto backend = std::make_unique<engine::NullAudioBackend>();
    // Taken before the move below empties the unique_ptr. The audio system then owns the backend,
    // and this pointer is good only while the engine keeps that system.
    audio = backend.get();
    engine.AddSystem(std::make_unique<engine::AudioSystem>(std::move(backend)));
    input->onBack = [this] { ++backs; };
    input->onSubmit = [this] { ++submits; };
  }

  /// One frame call with `events` polled in it, 0.1 s after the last.
  void Frame(std::vector<engine::PlatformEvent> events = {}) {
    platform.next = std::move(events);
    // The elapsed time is passed in, so the clock checks do not depend on how fast the test runs:
    // two calls make 0.2 s.
    engine.Frame(0.1);
  }
  static engine::PlatformEvent Down(int pointer) { return {T::PointerDown, pointer, {10, 10}, true}; }
  // Window and key events have no pointer or position of their own, so those fields stay zero.
  static engine::PlatformEvent Key(T type) { return {type, 0, {}, false}; }
  bool Pressed(int pointer) { return engine.GetSystem<engine::EventSystem>()->IsPressed(pointer); }

  engine::Engine engine{{engine::ClockMode::Wall}};
  // Members are built in the order of declaration. `source` binds to `platform`, so `platform` has
  // to stand before it, and both exist when the constructor body passes `source` on.
  ScriptedPlatform platform;
  app::PlatformInput source{platform};
  app::AppInput* input = nullptr;
  engine::NullAudioBackend* audio = nullptr;
  int backs = 0, submits = 0;
};

TEST_F(AppInputSuspendTest, LeavingTheWindowStandsTheGameAndItsSoundStillUntilTheWindowComesBack) {
  Frame();
  Frame({Key(T::Suspend)});  // this frame still plays out
  EXPECT_EQ(engine.FrameCount(), 2u);
  EXPECT_TRUE(engine.Suspended());
  EXPECT_TRUE(audio->Paused());
  // Read once the suspending frame is over, so that the checks after the pause can ask for exact
  // equality; a single stray tick would show.
  const double realtime = engine.Clock().Realtime();
  const double scaled = engine.Clock().TimeSinceStart();
  EXPECT_NEAR(realtime, 0.2, 1e-9);
  // Away: no frame counts, no clock moves, and what reaches the window is not play.
  Frame({Down(3), Key(T::Submit), Key(T::Back), Key(T::Suspend)});
  // At 0.1 s each, these calls would add two seconds if the clock still ran.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(engine.FrameCount(), 2u);
  EXPECT_EQ(engine.Clock().Realtime(), realtime);
  EXPECT_EQ(engine.Clock().TimeSinceStart(), scaled);
  EXPECT_FALSE(Pressed(3));
  EXPECT_EQ(backs + submits, 0);
  // Back: the frame of the Resume plays whole, the time since the last frame call its time, and
  // what came after the Resume is in it.
  Frame({Down(5), Key(T::Resume), Down(7), Key(T::Submit)});
  EXPECT_FALSE(engine.Suspended());
  EXPECT_FALSE(audio->Paused());
  EXPECT_EQ(engine.FrameCount(), 3u);
  EXPECT_NEAR(engine.Clock().Realtime(), realtime + 0.1, 1e-9) << "no jump by the time away";
  // The order inside one poll decides. Pointer 5 went down before the Resume and is dropped, while
  // pointer 7 and the Submit follow it and count, though all four events came in the same call.
  EXPECT_FALSE(Pressed(5));
  EXPECT_TRUE(Pressed(7));
  // One, not two: the Submit sent while away was dropped, not saved up for the return.
  EXPECT_EQ(submits, 1);
}

TEST_F(AppInputSuspendTest, ClosingTheWindowWhileAwayQuitsAndAHeadlessRunNeverPauses) {
  Frame({Key(T::Suspend)});
  Frame({Key(T::Quit)});
  // Quit gets through a suspended game, where pointers and keys do not; otherwise closing the
  // window while away could not end the run.
  EXPECT_TRUE(engine.QuitRequested());
  Frame({Key(T::Resume)});
  // The Resume above has to come first, or the engine would still be suspended from before and the
  // checks below would fail for the wrong reason.
  source.suspendable = false;
  Frame({Key(T::Suspend)});
  Frame();
  EXPECT_FALSE(engine.Suspended());
  EXPECT_FALSE(audio->Paused());
  // Five calls make four frames. The first Suspend's frame plays out and counts, the Quit call
  // does not, and the Resume, the ignored Suspend and the last empty call do.
  EXPECT_EQ(engine.FrameCount(), 4u);
}

TEST(AppInputKeysTest, KeyPressesComeAfterTheFramesPointersBacksFirstAndARecordingReplaysThem) {
  const std::string file = apprun::TempPath("keys.jsonl");
  auto key = [](T type) { return engine::PlatformEvent{type, 0, {}, false}; };
  // Each run an engine of its own: recorded live, then replayed, the same presses in the same frames.
  auto run = [&](app::InputReplay* replay, app::InputRecorder* recorder,
                 std::vector<std::vector<engine::PlatformEvent>> frames) {
    std::vector<std::string> out;
    engine::Engine e;
    ScriptedPlatform p;
    app::PlatformInput platform(p);
    // One of the two places is null in each run: live input reads only the platform, and a replay
    // reads only the file. The input step passes over a null source.
    auto& in = e.AddSystem(std::make_unique<app::AppInput>(
        std::vector<engine::InputSource*>{replay ? nullptr : &platform, replay}, recorder));
    e.AddSystem(std::make_unique<engine::EventSystem>());
    // Inside a frame, FrameCount is already that frame's number, so presses queued for the second
    // call are noted as frame 2.
    in.onBack = [&] { out.push_back(std::to_string(e.FrameCount()) + " back"); };
    in.onSubmit = [&] { out.push_back(std::to_string(e.FrameCount()) + " submit"); };
    for (auto& f : frames) {
      p.next = std::move(f);
      e.Frame();
    }
    return out;
  };
  std::vector<std::string> live;
  {
    app::InputRecorder recorder(file);
    live = run(nullptr, &recorder,
               {{}, {key(T::Submit), key(T::Back), key(T::Submit)}, {}, {key(T::Submit)}, {}});
    // The file must be complete before it is read below. The inner scope also ends the recorder by
    // then.
    recorder.Flush();
  }
  // Frame 2 was given submit, back, submit. An input frame holds a count of each kind, not their
  // sequence, and backs go first, so it comes out as back, submit, submit.
  const std::vector<std::string> expected = {"2 back", "2 submit", "2 submit", "4 submit"};
  EXPECT_EQ(live, expected);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "{\"frame\":2,\"type\":\"back\"}\n{\"frame\":2,\"type\":\"submit\"}\n"
            "{\"frame\":2,\"type\":\"submit\"}\n{\"frame\":4,\"type\":\"submit\"}\n");
  app::InputReplay replay = app::InputReplay::Load(file);
  // The event lists are empty, so every press must come from the file. There are as many frames as
  // in the live run, since the last press waits for frame 4.
  EXPECT_EQ(run(&replay, nullptr, {{}, {}, {}, {}, {}}), expected);
}

/// Hands out what a test scripted for each frame.
class ScriptedSource : public engine::InputSource {
 public:
  std::map<long, engine::InputFrame> frames;
  // Adds to `out` and never resets it, so whatever is already there stays. A frame without a
  // script leaves it untouched.
  void Read(long frame, engine::InputFrame& out) override {
    auto it = frames.find(frame);
    if (it == frames.end()) return;
    out.pointers.insert(out.pointers.end(), it->second.pointers.begin(), it->second.pointers.end());
    out.backPresses += it->second.backPresses;
    out.submitPresses += it->second.submitPresses;
  }
};

TEST(AppInputSourcesTest, EachSourceInTurnHandsOnItsPointersThenItsBacksThenItsSubmits) {
  using P = engine::PointerEvent::Type;
  const std::string file = apprun::TempPath("sources.jsonl");
  ScriptedSource first, second, third;
  // Each entry holds pointers, then back presses, then submit presses. In frame 1 the first source
  // has one of each, the second a down and two submits, the third an up and one back.
  first.frames[1] = {{{P::Down, 1, {10, 20}}}, 1, 1};
  second.frames[1] = {{{P::Down, 2, {30, 40}}}, 0, 2};
  third.frames[1] = {{{P::Up, 1, {50, 60}}}, 1, 0};
  third.frames[2] = {{}, 0, 1};
  std::vector<std::string> keys;
  {
    app::InputRecorder recorder(file);
    engine::Engine e;
    // A null stands for a source the run does not have (no replay).
    auto& in = e.AddSystem(std::make_unique<app::AppInput>(
        std::vector<engine::InputSource*>{&first, nullptr, &second, &third}, &recorder));
    auto& events = e.AddSystem(std::make_unique<engine::EventSystem>());
    in.onBack = [&] { keys.push_back(std::to_string(e.FrameCount()) + " back"); };
    in.onSubmit = [&] { keys.push_back(std::to_string(e.FrameCount()) + " submit"); };
    e.Frame();
    // Pointer 1 goes down in the first source and up in the third. Read in the opposite order, the
    // up would come first and the pointer would stay pressed.
    EXPECT_FALSE(events.IsPressed(1)) << "down and up reached the UI in their order";
    EXPECT_TRUE(events.IsPressed(2));
    e.Frame();
    recorder.Flush();
  }
  // Backs come before submits only within one source. The third source's back follows the three
  // submits of the first two, because each source is finished before the next begins.
  EXPECT_EQ(keys,
            (std::vector<std::string>{"1 back", "1 submit", "1 submit", "1 submit", "1 back", "2 submit"}));
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // The file keeps this order of delivery and does not group a frame's lines by kind. The null
  // source leaves no trace in it.
  EXPECT_EQ(text.str(),
            "{\"frame\":1,\"type\":\"down\",\"x\":10,\"y\":20,\"pointer\":1}\n"
            "{\"frame\":1,\"type\":\"back\"}\n{\"frame\":1,\"type\":\"submit\"}\n"
            "{\"frame\":1,\"type\":\"down\",\"x\":30,\"y\":40,\"pointer\":2}\n"
            "{\"frame\":1,\"type\":\"submit\"}\n{\"frame\":1,\"type\":\"submit\"}\n"
            "{\"frame\":1,\"type\":\"up\",\"x\":50,\"y\":60,\"pointer\":1}\n"
            "{\"frame\":1,\"type\":\"back\"}\n{\"frame\":2,\"type\":\"submit\"}\n");
}

/// Puts the screen back to the headless size whatever a test did to it.
struct HeadlessScreenAfter {
  // Being in a destructor, this also runs when a failed ASSERT leaves the test early. The size is
  // shared by the whole process and would otherwise carry over into later tests.
  ~HeadlessScreenAfter() {
    engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
  }
};

TEST(AppInputRecordingTest,
     ARecordingFromAWindowOfAnySizeIsInTheReferenceScreenAndReplaysToTheScreenItMeets) {
  HeadlessScreenAfter restore;
  const std::string file = apprun::TempPath("window.jsonl");
  {
    // A window twice the reference's size.
    ScriptedPlatform p;
    p.size = {1080, 1920};
    app::PlatformInput platform(p);
    app::InputRecorder recorder(file);
    engine::Engine e;
    e.AddSystem(std::make_unique<app::AppInput>(std::vector<engine::InputSource*>{&platform}, &recorder));
    e.AddSystem(std::make_unique<engine::EventSystem>());
    p.next = {{T::PointerDown, 0, {1000, 1800}, true}};
    e.Frame();
    // Odd numbers, so that halving leaves a fraction which a recorder that rounds to whole pixels
    // would lose.
    p.next = {{T::PointerUp, 0, {301, 91}, false}};
    e.Frame();
    recorder.Flush();
  }
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // Each axis is scaled by 540/1080 and 960/1920, which is a half: (1000, 1800) is written as
  // (500, 900), and (301, 91) as (150.5, 45.5).
  EXPECT_EQ(text.str(),
            "{\"frame\":1,\"type\":\"down\",\"x\":500,\"y\":900,\"pointer\":0}\n"
            "{\"frame\":2,\"type\":\"up\",\"x\":150.5,\"y\":45.5,\"pointer\":0}\n");

  struct Case {
    engine::PixelSize screen;
    engine::Vec2 down, up;
  };
  // The axes scale separately. On 600x800, x is 500 * 600 / 540, about 555.6, and y is 900 * 800 /
  // 960 = 750, so a screen of another shape stretches the path instead of keeping its proportions.
  const Case cases[] = {
      {{540, 960}, {500, 900}, {150.5f, 45.5f}},  // headless: the file's own numbers
      {{1080, 1920}, {1000, 1800}, {301, 91}},    // a window like the one it was made in
      {{600, 800}, {500.0f * 600 / 540, 750}, {150.5f * 600 / 540, 45.5f * 800 / 960}},  // another shape
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
    // Set before the file is loaded and read, so that the whole replay meets this case's screen.
    engine::Screen::SetSize(c.screen.width, c.screen.height);
    app::InputReplay replay = app::InputReplay::Load(file);
    engine::InputFrame read;
    // Both reads go into the same input frame, which gathers them: the down at index 0, the up at
    // index 1.
    replay.Read(1, read);
    replay.Read(2, read);
    // The checks below index both entries, so a wrong count has to end the test here.
    ASSERT_EQ(read.pointers.size(), 2u);
    EXPECT_FLOAT_EQ(read.pointers[0].position.x, c.down.x);
    EXPECT_FLOAT_EQ(read.pointers[0].position.y, c.down.y);
    EXPECT_FLOAT_EQ(read.pointers[1].position.x, c.up.x);
    EXPECT_FLOAT_EQ(read.pointers[1].position.y, c.up.y);
  }
}

TEST(AppInputWindowTest, SdlsOwnMinimiseAndRestoreEventsStandTheGameStillAndLetItGoOn) {
  std::string why;
  // The platform opens a real window with a GL context; a machine that cannot give one skips the
  // test instead of failing it.
  if (!support::GlContextAvailable(why)) GTEST_SKIP() << why;
  engine::SdlPlatform platform(engine::SdlPlatform::Options{"test", 90, 160, false});
  app::PlatformInput source(platform);
  engine::Engine engine{{engine::ClockMode::Wall}};
  engine.AddSystem(std::make_unique<app::AppInput>(std::vector<engine::InputSource*>{&source}));
  engine.AddSystem(std::make_unique<engine::EventSystem>());
  // Puts a window event on SDL's own queue, so that it takes the same way in as a real one. It is
  // addressed to the window of the current GL context. SDL copies the event, so the local one may
  // go.
  auto push = [](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.window.event = event;
    SDL_PushEvent(&e);
  };
  engine.Frame(0.05);
  push(SDL_WINDOWEVENT_MINIMIZED);
  engine.Frame(0.05);
  ASSERT_TRUE(engine.Suspended());
  for (int i = 0; i < 10; ++i) engine.Frame(0.05);
  // The plain frame and the one that met the minimise event; the ten calls after them add nothing.
  EXPECT_EQ(engine.FrameCount(), 2u);
  push(SDL_WINDOWEVENT_RESTORED);
  engine.Frame(0.05);
  EXPECT_FALSE(engine.Suspended());
  EXPECT_EQ(engine.FrameCount(), 3u);
  // Three counted frames of 0.05 s. Had the ten calls while suspended moved the clock as well, it
  // would stand at 0.65.
  EXPECT_NEAR(engine::Time::Realtime(), 0.15, 1e-9);
}

}  // namespace
