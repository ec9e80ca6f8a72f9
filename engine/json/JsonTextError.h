// JsonTextError: a JSON text that cannot be read, with the place (line and column) and why.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// what() is "line L, column C: <why>", one line, outside text quoted (engine::Quote).
class JsonTextError : public std::runtime_error {
 public:
  JsonTextError(long line, long column, const std::string& why)
      : std::runtime_error("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                           why),
        line_(line),
        column_(column),
        why_(why) {}

  /// 1-based line of the fault.
  long Line() const { return line_; }
  /// 1-based byte of the fault in its line.
  long Column() const { return column_; }
  /// The fault without its place ("syntax error while parsing value - invalid literal; ...").
  const std::string& Why() const { return why_; }

 private:
  long line_;
  long column_;
  std::string why_;
};

}  // namespace engine
