// SaveSettings: the pass phrase and salt every save file is written and read with. They are
// secrets of sorts: nothing logs or shows them.
#pragma once

#include <string>

namespace Utils {

struct SaveSettings {
  static constexpr const char* DEFAULT_PASS_PHRASE = "qw7tzmx2kv8dalr3nehs6bycuw";
  static constexpr const char* DEFAULT_SALT = "lutkemcw471s8hxqet@-6v";
  static constexpr const char* PASS_PHRASE_VARIABLE = "TRIDROP_SAVE_PASSPHRASE";
  static constexpr const char* SALT_VARIABLE = "TRIDROP_SAVE_SALT";

  /// Taken as UTF-8 bytes.
  std::string passPhrase = DEFAULT_PASS_PHRASE;
  std::string salt = DEFAULT_SALT;

  /// The environment's TRIDROP_SAVE_PASSPHRASE and TRIDROP_SAVE_SALT; an unset or empty one keeps
  /// its default (an empty pass phrase would protect nothing).
  static SaveSettings FromEnvironment();
};

}  // namespace Utils
