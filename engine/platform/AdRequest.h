// One ad request: what the game asks the advertising SDK for, with extras as key-value pairs.
#pragma once

#include <map>
#include <string>

namespace engine {

struct AdRequest {
  /// e.g. "npa" = "1": serve non-personalised ads only.
  std::map<std::string, std::string> extras;

  AdRequest& AddExtra(std::string key, std::string value) {
    extras[std::move(key)] = std::move(value);
    return *this;
  }
  bool operator==(const AdRequest&) const = default;
};

}  // namespace engine
