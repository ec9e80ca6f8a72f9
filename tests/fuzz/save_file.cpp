// Fuzz target: save-file decoding on any bytes, as files read from disk and (first byte 0) as
// the plain text inside a file, so the fuzzer gets past the cipher to the record readers.
#include <cstddef>
#include <cstdint>

#include "game/save/SaveFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return Utils::SaveFileFuzz::TestOneInput(data, size);
}
