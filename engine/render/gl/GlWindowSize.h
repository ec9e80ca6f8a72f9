// The size of the window the current GL context draws into, from the platform that made it.
#pragma once

namespace engine {

/// Drawable pixels of the current context's window (or canvas); false when there is none, as
/// when drawing off screen only.
bool CurrentWindowSize(int& width, int& height);

}  // namespace engine
