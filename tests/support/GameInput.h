// GameInput: the headless app's input step over given sources, with Esc and Enter doing what the
// game makes of them, wired as app/main.cpp wires them.
#pragma once

#include <memory>
#include <vector>

#include "app/AppInput.h"
#include "game/scene/BackKey.h"
#include "game/scene/SubmitKey.h"

namespace support {

/// Without the keys wired, a recorded Esc would quit instead of asking to leave a stage, and a
/// replay would part from the run it was recorded in.
inline std::unique_ptr<app::AppInput> GameInput(std::vector<engine::InputSource*> sources,
                                                app::InputRecorder* recorder = nullptr) {
  auto input = std::make_unique<app::AppInput>(std::move(sources), recorder);
  input->onBack = &BackKey::Press;
  input->onSubmit = &SubmitKey::Press;
  return input;
}

}  // namespace support
