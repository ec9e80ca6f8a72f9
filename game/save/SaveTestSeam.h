// SaveTestSeam: the two places where tests step into the saver: the padding's random fillers
// (to pin a file's bytes) and the moment between writing a new file and putting it in place.
#pragma once

#include <functional>
#include <string>

#include "engine/crypto/Iso10126Padding.h"

namespace Utils {

struct SaveTestSeam {
  /// When set, fills the padding instead of the system's random generator.
  static inline engine::Iso10126Padding::Filler paddingFiller;
  /// When set, runs after the new file is written and flushed, before it replaces the old one.
  static inline std::function<void(const std::string& newFilePath)> beforeReplace;

  static void Reset() {
    paddingFiller = {};
    beforeReplace = {};
  }
};

}  // namespace Utils
