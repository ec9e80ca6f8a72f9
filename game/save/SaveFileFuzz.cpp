#include "game/save/SaveFileFuzz.h"

#include <string>
#include <vector>

#include "game/master/Serialization.h"
#include "game/save/JsonSaver.h"

namespace Utils {

// A named namespace rather than an anonymous one: the JSON macros also define to_json, which
// nothing here calls, and clang (the browser build's compiler) warns of unused internal functions.
namespace fuzzrecords {

struct FuzzItem {
  std::string name;
  int count = 0;
  float weight = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FuzzItem, name, count, weight)

struct FuzzRecord {
  int version = 0;
  std::string title;
  std::vector<int> scores;
  FuzzItem best;
  Serialization<FuzzItem> items;
  Serialization<std::string, int> counters;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FuzzRecord, version, title, scores, best, items, counters)

}  // namespace fuzzrecords

using fuzzrecords::FuzzRecord;

int SaveFileFuzz::TestOneInput(const std::uint8_t* data, std::size_t size) {
  static const SaveCipher cipher{SaveSettings{}};
  engine::ByteView input(data, size);
  engine::Bytes file;
  if (!input.empty() && input[0] == PLAIN_TEXT)
    file = cipher.Encrypt(input.subspan(1));
  else
    file.assign(input.begin(), input.end());
  (void)JsonSaver::GetInstanceOfSaveData<FuzzRecord>(file, cipher);
  (void)JsonSaver::GetInstanceOfSaveData<Serialization<std::string, int>>(file, cipher);
  (void)JsonSaver::GetInstanceOfSaveData<Serialization<int>>(file, cipher);
  return 0;
}

}  // namespace Utils
