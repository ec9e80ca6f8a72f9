// The engine log: levelled lines to a set of sinks (console, test capture).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

/// Receives every entry at or above the log's level.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  /// Sinks are not owned; remove a sink before it dies.
  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
  static void SetLevel(LogLevel level);
  static LogLevel Level();
  /// "I ", "W " or "E ".
  static const char* Prefix(LogLevel level);
};

/// Writes "I text" lines to standard output, each text through `render` when one is given (the
/// app shows a terminal's colours that way); without one, exactly as logged.
class ConsoleLogSink : public LogSink {
 public:
  explicit ConsoleLogSink(std::function<std::string(std::string_view)> render = nullptr)
      : render_(std::move(render)) {}
  void Write(LogLevel level, std::string_view text) override;

 private:
  std::function<std::string(std::string_view)> render_;
};

/// Keeps every entry; tests assert on exact texts. Registers itself for its lifetime.
class CaptureLogSink : public LogSink {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
    bool operator==(const Entry&) const = default;
  };

  CaptureLogSink();
  ~CaptureLogSink() override;
  CaptureLogSink(const CaptureLogSink&) = delete;
  CaptureLogSink& operator=(const CaptureLogSink&) = delete;

  void Write(LogLevel level, std::string_view text) override;
  const std::vector<Entry>& Entries() const { return entries_; }
  /// Texts of the entries of one level, in order.
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view text) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
