// view_preview VIEW OUT.png [FRAMES] [large|okonly]: draws a view of the shipped templates with sample
// texts over the field with balls falling, offscreen, to judge its layout and readability as a player would.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "game/stage/BallManager.h"
#include "game/ui/PopupView.h"
#include "game/ui/SettingsView.h"
#include "game/ui/StageSelectView.h"
#include "game/ui/TextPageView.h"
#include "game/ui/TitleView.h"
#include "game/ui/UIViewManager.h"
#include "tests/support/ContentHarness.h"

// Builds one view, chosen by its name, over a live ball simulation, steps the engine and saves the
// resulting picture. Each branch adds its view through the shared view manager and fills it with
// sample content; from there all of them go through the same frame loop. Too few arguments, an
// unknown name, a view that could not be added and an exception all return 2, without reaching the
// save.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: view_preview TitleView|SettingsView|PopupView|StageSelectView|TextPageView OUT.png "
                 "[FRAMES] [large|okonly]\n");
    return 2;
  }
  const std::string viewName = argv[1];
  const int frames = argc > 3 ? std::atoi(argv[3]) : 60;
  const std::string mode = argc > 4 ? argv[4] : "";
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  try {
    engine::SdlPlatform platform;
    auto backend = std::make_unique<engine::GlRenderBackend>();
    // Taken before the move below: moving the unique_ptr hands over ownership but leaves the
    // object where it is, so this reference still serves for saving the picture at the end.
    engine::GlRenderBackend& gl = *backend;
    support::ContentHarness game({.render = std::move(backend)});
    engine::Engine& engine = game.Engine();
    engine::PixelSize size = platform.DrawableSize();
    engine::Screen::SetSize(size.width, size.height);
    game.WaitForBallPool();
    BallManager::Instance()->Activate(true);

    UIViewManager& views = UIViewManager::Instance();
    if (viewName == "TitleView") {
      auto view = views.AddView<TitleView>(viewName, true);
      if (!view) return 2;
      view->Init(nullptr, nullptr);
    } else if (viewName == "SettingsView") {
      auto view = views.AddView<SettingsView>(viewName, true);
      if (!view) return 2;
      view->Init(nullptr, nullptr);
      view->Open();
    } else if (viewName == "PopupView") {
      auto view = views.AddView<PopupView>(viewName, true);
      if (!view) return 2;
      view->Init("Start over?", "Your progress on this stage\nwill be lost.", nullptr, nullptr);
      // The mode is a single word, so at most one of these two applies; any other word leaves the
      // popup as Init set it up. The other views don't look at the mode.
      if (mode == "large") view->SetLargeMode();
      if (mode == "okonly") view->ShowOkOnly();
      view->Open();
    } else if (viewName == "StageSelectView") {
      auto view = views.AddView<StageSelectView>(viewName, true);
      if (!view) return 2;
      // Ten stages cleared with one to three stars, the eleventh open, the rest locked.
      std::vector<StageProgress::Entry> entries;
      for (int id = 1; id <= 24; ++id) {
        const StageProgress::State state = id <= 10   ? StageProgress::State::Cleared
                                           : id == 11 ? StageProgress::State::Open
                                                      : StageProgress::State::Locked;
        // Stars cycle with the id: stage 1 gets 2, stage 2 gets 3, stage 3 gets 1. Stages that
        // aren't cleared get 0.
        entries.push_back({id, state, state == StageProgress::State::Cleared ? 1 + id % 3 : 0});
      }
      view->Init(entries, nullptr);
      engine.Frame();  // laid out first, as on the title, where it opens frames after it is made
      view->Open();
    } else if (viewName == "TextPageView") {
      auto view = views.AddView<TextPageView>(viewName, true);
      if (!view) return 2;
      std::string text = "A page of text, wrapped to the width of its lines.\n\n";
      for (int i = 1; i <= 60; ++i)
        text += "Line " + std::to_string(i) + " of a long text that goes on for a while.\n";
      view->Open("Licenses", text);
    } else {
      std::fprintf(stderr, "view_preview: unknown view '%s'\n", viewName.c_str());
      return 2;
    }
    for (int f = 0; f < frames; ++f) {
      if (f % 5 == 0) {
        ColorType c = static_cast<ColorType>((f / 5) % 3);
        // Balls come at frames 0, 5, 10 and so on, where f % 7 runs 0, 5, 3, 1, 6, 4, 2. That puts
        // x at -8, 12, 4, -4, 16, 8, 0 before it repeats, so neighbouring drops land apart. The
        // default 60 frames make 12 balls.
        BallManager::Instance()->Generate({-8.0f + 4.0f * static_cast<float>(f % 7), 30, 0}, c);
      }
      engine.Frame();
    }
    gl.SavePng(argv[2]);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "view_preview: %s\n", ex.what());
    return 2;
  }
  return 0;
}
