// Fuzz target: the text inside a save file, past the cipher. What is accepted saves again and reads
// back the same; what the reader or a record type refuses says why in one short line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/master/Serialization.h"
#include "game/save/SaveCipher.h"
#include "game/save/SaveCodec.h"
#include "game/save/SaveError.h"
#include "game/save/SaveSettings.h"
#include "tests/fuzz/FuzzExpect.h"

// Named, not anonymous: the JSON macros also define to_json, which nothing here calls.
namespace savetext {

struct Inner {
  std::string name;
  std::int64_t big = 0;
  double exact = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Inner, name, big, exact)

struct Record {
  int version = 0;
  float volume = 0;
  bool on = false;
  std::vector<int> scores;
  std::vector<std::vector<float>> grid;
  Inner inner;
  Serialization<std::string, int> counters;
  Serialization<Inner> items;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Record, version, volume, on, scores, grid, inner, counters,
                                                items)

template <class T>
void ReadAs(const nlohmann::json& record) {
  try {
    (void)Utils::SaveCodec::ToRecord<T>(record);
  } catch (const Utils::SaveError& e) {
    ExpectOneLine(e.what());
  } catch (const std::invalid_argument& e) {  // a map's key twice
    ExpectOneLine(e.what());
  }
}

}  // namespace savetext

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Utils::SaveCipher cipher{Utils::SaveSettings{}};
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  nlohmann::json record;
  try {
    record = Utils::SaveCodec::ReadText(text);
  } catch (const Utils::SaveError& e) {
    ExpectOneLine(e.what());
    return 0;
  }
  if (!record.is_object()) std::abort();
  // Saved again (any exception escapes: a finding) and read back: the same value, numbers
  // included, since every number is already one a field takes.
  if (Utils::SaveCodec::Decode(Utils::SaveCodec::Encode(record, cipher), cipher) != record) std::abort();
  savetext::ReadAs<savetext::Record>(record);
  savetext::ReadAs<Serialization<std::string, std::int64_t>>(record);
  savetext::ReadAs<Serialization<double>>(record);
  return 0;
}
