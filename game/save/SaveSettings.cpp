/*
 * Starts from the compiled-in defaults and lets each environment variable replace its own field
 * independently; the defaults' lengths are pinned at compile time.
 */
#include "game/save/SaveSettings.h"

#include <cstdlib>
#include <string_view>

namespace Utils {

static_assert(std::string_view(SaveSettings::DEFAULT_PASS_PHRASE).size() == 26);
static_assert(std::string_view(SaveSettings::DEFAULT_SALT).size() == 22);

SaveSettings SaveSettings::FromEnvironment() {
  SaveSettings s;
  if (const char* v = std::getenv(PASS_PHRASE_VARIABLE); v && *v) s.passPhrase = v;
  if (const char* v = std::getenv(SALT_VARIABLE); v && *v) s.salt = v;
  return s;
}

}  // namespace Utils
