// An ad unit as set up on the ads manager: the SDK's unit id per mobile platform.
#pragma once

#include <string>

struct AdUnit {
  /// The unit id this platform uses.
  std::string androidUnitId;
  /// The other mobile platform's id; not read here.
  std::string iosUnitId;
};
