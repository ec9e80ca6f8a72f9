/*
 * Formats what the player did as one JSON line at a time in a stack buffer and appends it to a
 * buffered file. Pointer positions are first taken to the reference screen, so a recording does
 * not depend on the window size it was made in. Opening the file is a step of its own, which the
 * public constructor takes at once and a deferred recorder leaves to its owner.
 */
#include "app/InputRecorder.h"

#include <cstdio>

#include "app/ReferenceScreen.h"
#include "engine/core/Screen.h"

namespace app {

namespace {

// Written out in pieces of about this size, and at the end.
constexpr std::size_t PENDING_BYTES = 64 * 1024;

// Move is written as "drag", the word the replay turns back into Move. Null marks a type the
// format has no word for.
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

/// The line for a pointer event in `line`, its length, or 0 for an event the format leaves out.
std::size_t FormatLine(char (&line)[192], long frame, const engine::PointerEvent& event) {
  // Checked before formatting, since a null must not reach "%s".
  const char* type = TypeName(event.type);
  if (!type) return 0;
  // Nine significant digits give back the very float the replay's reader makes of them.
  const int n = std::snprintf(
      line, sizeof line, "{\"frame\":%ld,\"type\":\"%s\",\"x\":%.9g,\"y\":%.9g,\"pointer\":%d}\n", frame,
      type, static_cast<double>(event.position.x), static_cast<double>(event.position.y), event.pointerId);
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

}  // namespace

// The delegated constructor has finished by the time Open runs, so if Open throws, the destructor
// still runs.
InputRecorder::InputRecorder(const std::string& path) : InputRecorder(path, DeferTag{}) { Open(); }

InputRecorder InputRecorder::Deferred(const std::string& path) { return InputRecorder(path, DeferTag{}); }

InputRecorder::InputRecorder(const std::string& path, DeferTag)
    : file_(path, "the recording", PENDING_BYTES) {}

void InputRecorder::Open() { file_.Open(); }

// Flush can throw, which a destructor must not let out, so it is not used here.
InputRecorder::~InputRecorder() { file_.WritePending(); }

std::string InputRecorder::Line(long frame, const engine::PointerEvent& event) {
  char line[192];
  // A wheel turn gives length 0 and so an empty string.
  return std::string(line, FormatLine(line, frame, event));
}

void InputRecorder::Pointer(long frame, const engine::PointerEvent& event) {
  // Works on a copy because the caller submits the same event to the UI afterwards, in screen
  // pixels.
  engine::PointerEvent written = event;
  written.position =
      ReferenceScreen::FromScreen(event.position, engine::Screen::Width(), engine::Screen::Height());
  char line[192];
  if (std::size_t n = FormatLine(line, frame, written)) file_.Append(std::string_view(line, n));
}

void InputRecorder::Back(long frame) {
  char line[64];
  const int n = std::snprintf(line, sizeof line, "{\"frame\":%ld,\"type\":\"back\"}\n", frame);
  file_.Append(std::string_view(line, static_cast<std::size_t>(n)));
}

void InputRecorder::Submit(long frame) {
  char line[64];
  // The fixed text and the longest possible frame number come to 47 characters, so the line is not
  // cut and `n` is its true length.
  const int n = std::snprintf(line, sizeof line, "{\"frame\":%ld,\"type\":\"submit\"}\n", frame);
  file_.Append(std::string_view(line, static_cast<std::size_t>(n)));
}

void InputRecorder::Flush() { file_.Flush(); }

}  // namespace app
