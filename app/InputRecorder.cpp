#include "app/InputRecorder.h"

#include <cstdio>
#include <stdexcept>

#include "app/ReferenceScreen.h"
#include "engine/core/Quote.h"
#include "engine/core/Screen.h"

namespace app {

namespace {

const char* TypeName(engine::PointerEvent::Type type) {
  switch (type) {
    case engine::PointerEvent::Type::Down:
      return "down";
    case engine::PointerEvent::Type::Move:
      return "drag";
    case engine::PointerEvent::Type::Up:
      return "up";
    case engine::PointerEvent::Type::Exit:
      return "exit";
    case engine::PointerEvent::Type::Scroll:
      break;
  }
  return nullptr;
}

}  // namespace

InputRecorder::InputRecorder(const std::string& path)
    : path_(path), out_(path, std::ios::binary | std::ios::trunc) {
  if (!out_) {
    throw std::runtime_error("Failed to write the recording " +
                             engine::Quote(path, engine::QUOTE_NAME_CHARS) + ": it cannot be created.");
  }
}

std::string InputRecorder::Line(long frame, const engine::PointerEvent& event) {
  const char* type = TypeName(event.type);
  if (!type) return "";
  // Nine significant digits give back the very float the replay's reader makes of them.
  char line[192];
  std::snprintf(line, sizeof line, "{\"frame\":%ld,\"type\":\"%s\",\"x\":%.9g,\"y\":%.9g,\"pointer\":%d}\n",
                frame, type, static_cast<double>(event.position.x), static_cast<double>(event.position.y),
                event.pointerId);
  return line;
}

void InputRecorder::Pointer(long frame, const engine::PointerEvent& event) {
  engine::PointerEvent written = event;
  written.position =
      ReferenceScreen::FromScreen(event.position, engine::Screen::Width(), engine::Screen::Height());
  out_ << Line(frame, written);
}

void InputRecorder::Back(long frame) { out_ << "{\"frame\":" << frame << ",\"type\":\"back\"}\n"; }

void InputRecorder::Submit(long frame) { out_ << "{\"frame\":" << frame << ",\"type\":\"submit\"}\n"; }

void InputRecorder::Flush() {
  out_.flush();
  if (!out_) {
    throw std::runtime_error("Failed to write the recording " +
                             engine::Quote(path_, engine::QUOTE_NAME_CHARS) + ".");
  }
}

}  // namespace app
