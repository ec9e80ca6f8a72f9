// The one way both ad wrappers build their SDK requests.
#pragma once

#include "engine/platform/AdRequest.h"

/// A request without extras, plus "npa" = "1" (non-personalised ads) when `attFlag` is set.
inline engine::AdRequest BuildAdRequest(bool attFlag) {
  engine::AdRequest request;
  if (attFlag) request.AddExtra("npa", "1");
  return request;
}
