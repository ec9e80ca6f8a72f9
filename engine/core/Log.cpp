/*
 * Fans each log entry out to the registered sinks. Write drops entries below the level, then calls
 * the sinks in the order they were added, on the logging thread. One mutex guards both the sink
 * list and the level, so entries logged from several threads reach the sinks one at a time.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
struct LogState {
  std::mutex mutex;  // the ad service may log from its own thread
  std::vector<LogSink*> sinks;
  LogLevel level = LogLevel::Info;
};
// Built on first use, so logging works even from another file's static initialisers.
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  // Held while the sinks run, so a sink's Write must not log or add or remove sinks: the mutex is
  // not recursive.
  std::lock_guard lock(s.mutex);
  if (level < s.level) return;
  for (LogSink* sink : s.sinks) sink->Write(level, text);
}

void Log::AddSink(LogSink* sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Drops every registration of this sink; one that was never added changes nothing.
  std::erase(s.sinks, sink);
}

void Log::SetLevel(LogLevel level) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.level = level;
}

LogLevel Log::Level() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.level;
}

const char* Log::Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "I ";
    case LogLevel::Warning:
      return "W ";
    case LogLevel::Error:
      return "E ";
  }
  return "? ";
}

void ConsoleLogSink::Write(LogLevel level, std::string_view text) {
  const std::string line = render_ ? render_(text) : std::string(text);
  std::fprintf(stdout, "%s%s\n", Log::Prefix(level), line.c_str());
  std::fflush(stdout);
}

CaptureLogSink::CaptureLogSink() { Log::AddSink(this); }
// Unregisters before entries_ is destroyed, so another thread's entry cannot land in a dead
// vector.
CaptureLogSink::~CaptureLogSink() { Log::RemoveSink(this); }

void CaptureLogSink::Write(LogLevel level, std::string_view text) {
  entries_.push_back({level, std::string(text)});
}

std::vector<std::string> CaptureLogSink::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const Entry& e : entries_)
    if (e.level == level) out.push_back(e.text);
  return out;
}

bool CaptureLogSink::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.level == level && e.text == text; });
}

}  // namespace engine
