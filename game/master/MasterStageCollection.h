// MasterStageCollection: the stage table, read from its JSON text form.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "game/master/MasterElementCollection.h"
#include "game/master/MasterStage.h"

namespace Master {

class MasterStageCollection : public MasterElementCollection<int, MasterStage> {
 public:
  /// Larger files are refused unread: the shipped table is a few kilobytes, and a wrong path
  /// (a device, a log) must not fill memory.
  static constexpr std::size_t MAX_FILE_BYTES = 64u * 1024u * 1024u;

  using MasterElementCollection::LoadFromJson;

  /// A new table filled from the JSON text form (duplicates logged and left out).
  static std::shared_ptr<MasterStageCollection> LoadFromJson(std::string_view jsonString);

  /// Reads a stage table file in the JSON text form. Throws MasterDataError
  /// "Failed to load stage table '<path>': <place>: <why>." when it cannot be read, is not
  /// a regular file (a directory, a FIFO, a device) or is larger than MAX_FILE_BYTES.
  static std::shared_ptr<MasterStageCollection> LoadFromFile(const std::string& path);

  /// Lets Resources::Load<MasterStageCollection>("X") read the file "<asset root>/X.json";
  /// a missing file loads nothing (null). Needs a running engine.
  static void RegisterLoader();
};

}  // namespace Master
