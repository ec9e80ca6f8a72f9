/*
 * Polls the input sources once a frame and passes on what they report, to the event system and to
 * the two key callbacks. One source is read and handed on in full before the next is read, so a
 * later source already sees what an earlier one's events caused.
 */
#include "app/AppInput.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace app {

AppInput::AppInput(std::vector<engine::InputSource*> sources, InputRecorder* recorder)
    : sources_(std::move(sources)), recorder_(recorder) {
  std::erase(sources_, nullptr);
}

void AppInput::OnInput() {
  engine::EventSystem* events = engine::Engine::Current().GetSystem<engine::EventSystem>();
  const long frame = static_cast<long>(engine::Time::FrameCount());
  for (engine::InputSource* source : sources_) {
    // One buffer serves all the sources. Without this, events of the source before would be
    // submitted again.
    read_.Clear();
    source->Read(frame, read_);
    // Without an event system no pointer reaches anything, and none is recorded.
    if (events) {
      for (const engine::PointerEvent& p : read_.pointers) {
        if (recorder_) recorder_->Pointer(frame, p);
        events->Submit(p);
      }
    }
    for (int i = 0; i < read_.backPresses; ++i) Back(frame);
    for (int i = 0; i < read_.submitPresses; ++i) Submit(frame);
  }
}

void AppInput::OnSuspendedInput() {
  for (engine::InputSource* source : sources_) source->ReadSuspended();
}

void AppInput::Back(long frame) {
  // Recorded before the handler runs, so the press is handed to the recorder even if the handler
  // throws.
  if (recorder_) recorder_->Back(frame);
  if (onBack) {
    onBack();
  } else {
    engine::Engine::Current().RequestQuit();
  }
}

void AppInput::Submit(long frame) {
  if (recorder_) recorder_->Submit(frame);
  if (onSubmit) onSubmit();
}

}  // namespace app
