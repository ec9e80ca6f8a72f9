// SaveFileFuzz: the save files' decoding as a fuzz target; a harness's LLVMFuzzerTestOneInput returns
// Utils::SaveFileFuzz::TestOneInput(data, size) (tests/fuzz/save_file.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

namespace Utils {

class SaveFileFuzz {
 public:
  /// Input whose first byte is PLAIN_TEXT is the plain text of a file (encrypted here, so the
  /// fuzzer reaches the padding and JSON checks); any other input is a file as read from disk.
  static constexpr std::uint8_t PLAIN_TEXT = 0;

  /// Decodes the input as a nested record, a map and a list the way loading does, with the
  /// default settings (the key is derived once). Always returns 0; a crash or a sanitizer report
  /// is the finding.
  static int TestOneInput(const std::uint8_t* data, std::size_t size);
};

}  // namespace Utils
