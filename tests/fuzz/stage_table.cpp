// Fuzz target: the stage-table reader and the check the game and check_stages run on it. Any
// exception but the reader's own MasterDataError escapes and counts as a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/master/MasterDataError.h"
#include "game/master/MasterStageCollection.h"
#include "game/master/StageTableCheck.h"
#include "tests/fuzz/FuzzExpect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto table = Master::MasterStageCollection::LoadFromJson(text);
    table->Init();
    for (const std::string& problem : Master::CheckStageTable(*table)) ExpectOneLine(problem);
  } catch (const Master::MasterDataError& e) {
    ExpectOneLine(e.what());
  }
  return 0;
}
