// What differs between the desktop and the browser build of the game: the platform, the sound
// and who drives the frames. BackendsDesktop.cpp or BackendsWeb.cpp, as the build chooses.
#pragma once

#include <functional>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/Platform.h"

namespace app {

/// The window (desktop: SDL; browser: the page's canvas) with a current OpenGL ES 3.0 context.
std::unique_ptr<engine::Platform> MakePlatform();

/// The sound device, or the silent null back end when headless or when there is none (said
/// once in the log).
std::unique_ptr<engine::AudioBackend> MakeAudio(bool headless);

/// Whether a windowed run that replays an input file runs on the fixed clock. The page (always
/// windowed) does, so that a replay there gives the log a headless desktop run gives; a desktop
/// window keeps the wall clock.
bool ReplaysOnFixedClock();

/// Calls `frame` once per display frame until it returns false. The desktop paces windowed
/// runs (`platform` not null, `paced`) to the engine's target frame rate and returns 0; the
/// browser calls it from the page's animation frames, never returns, and ends the page's run
/// with status 0, or 2 with the message on standard error when `frame` throws.
int RunFrames(engine::Platform* platform, bool paced, const std::function<bool()>& frame);

}  // namespace app
