#include "engine/json/JsonText.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Quote.h"

namespace engine {

namespace {

using nlohmann::json;

/// Builds the value as the library's own parser would (a repeated key keeps the last value),
/// but keeps where and why a fault happened instead of letting the library's exception out,
/// and stops at MAX_DEPTH.
class DomBuilder : public nlohmann::json_sax<json> {
 public:
  json root;
  bool tooDeep = false;
  std::size_t faultPosition = 0;  // bytes read when the fault was found, as the library counts
  std::string faultWhy;

  bool null() override { return Add(nullptr) != nullptr; }
  bool boolean(bool value) override { return Add(value) != nullptr; }
  bool number_integer(number_integer_t value) override { return Add(value) != nullptr; }
  bool number_unsigned(number_unsigned_t value) override { return Add(value) != nullptr; }
  bool number_float(number_float_t value, const string_t&) override { return Add(value) != nullptr; }
  bool string(string_t& value) override { return Add(std::move(value)) != nullptr; }
  bool binary(binary_t& value) override { return Add(json::binary(std::move(value))) != nullptr; }
  bool start_object(std::size_t) override { return Open(json::value_t::object); }
  bool key(string_t& name) override {
    member_ = &(*open_.back())[name];
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(json::value_t::array); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t position, const std::string& lastToken, const json::exception& ex) override {
    faultPosition = position;
    faultWhy = Why(ex.what(), lastToken);
    return false;
  }

 private:
  /// The library's message without its tag and its own place, the token quoted and cut.
  static std::string Why(std::string what, const std::string& lastToken) {
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
    if (auto tag = what.find("] "); what.starts_with("[json.") && tag != std::string::npos)
      what.erase(0, tag + 2);
    if (what.starts_with("parse error")) {
      if (auto colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
    }
    // The token is the outside text in the message: it may be megabytes of blanks or bytes
    // that are not UTF-8.
    const std::string raw = "'" + lastToken + "'";
    if (auto at = what.find(raw); at != std::string::npos) what.replace(at, raw.size(), Quote(lastToken));
    return what;
  }

  json* Add(json value) {
    if (open_.empty()) {
      root = std::move(value);
      return &root;
    }
    json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    *member_ = std::move(value);
    return member_;
  }

  bool Open(json::value_t type) {
    if (open_.size() >= static_cast<std::size_t>(JsonText::MAX_DEPTH)) {
      tooDeep = true;
      return false;
    }
    // Only the innermost open value grows, so pointers to the open ones stay valid.
    open_.push_back(Add(json(type)));
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  std::vector<json*> open_;
  json* member_ = nullptr;
};

/// Line and column of the last byte read when `position` bytes were read, as the library
/// counts them (one past the end when the text ended too early), except that a line break
/// is placed at the end of its own line rather than at column 0 of the next.
std::pair<long, long> Place(std::string_view text, std::size_t position) {
  const std::size_t last = position == 0 ? 0 : position - 1;
  long line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < std::min(last, text.size()); ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return {line, static_cast<long>(last - lineStart + 1)};
}

/// The byte count up to the bracket that opens level MAX_DEPTH + 1. The text before it parsed,
/// so counting the brackets outside strings is exact.
std::size_t TooDeepPosition(std::string_view text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > JsonText::MAX_DEPTH) return i + 1;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

}  // namespace

json JsonText::Parse(std::string_view full) {
  // The library reads a NUL byte outside a string as the end of the text: "[1]\0junk" would pass
  // and "[1,\0 2]" end too early. No JSON text holds one, so only the text before it is read,
  // and a fault there is reported as it is; a fault at its end, or none, is the NUL's.
  const std::size_t nul = full.find('\0');
  const std::string_view text = full.substr(0, nul);
  DomBuilder dom;
  const bool parsed = json::sax_parse(text, &dom);
  if (nul != std::string_view::npos && !dom.tooDeep && (parsed || dom.faultPosition > text.size())) {
    auto [line, column] = Place(full, nul + 1);
    throw JsonTextError(line, column, "a NUL byte, which JSON text never holds");
  }
  if (parsed) return std::move(dom.root);
  if (dom.tooDeep) {
    auto [line, column] = Place(text, TooDeepPosition(text));
    throw JsonTextError(line, column, "nesting deeper than " + std::to_string(MAX_DEPTH) + " levels");
  }
  auto [line, column] = Place(text, dom.faultPosition);
  throw JsonTextError(line, column, dom.faultWhy);
}

}  // namespace engine
