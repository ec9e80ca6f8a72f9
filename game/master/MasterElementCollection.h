// MasterElementCollection: a read-only table of records by key; records are shared, never copied.
#pragma once

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "game/master/MasterDataError.h"
#include "game/master/MasterElement.h"
#include "game/master/MasterElementArray.h"
#include "game/master/MasterJson.h"

namespace Master {

/// A key as the log writes it: an int in plain decimal ("-1"), a string as it is.
template <class TKey>
std::string KeyText(const TKey& key) {
  if constexpr (std::is_integral_v<TKey>) {
    return std::to_string(key);
  } else if constexpr (std::is_convertible_v<const TKey&, std::string_view>) {
    return std::string(std::string_view(key));
  } else {
    std::ostringstream out;
    out << key;
    return out.str();
  }
}

template <class TKey, class TValue>
class MasterElementCollection {
  static_assert(std::is_base_of_v<MasterElement<TKey>, TValue>, "records carry their key");

 public:
  using Record = std::shared_ptr<TValue>;

  MasterElementCollection() = default;
  virtual ~MasterElementCollection() = default;

  /// The records in stored order (the table's stored content).
  std::vector<Record> masterList;
  /// Key to record; built by Init or LoadFromJson, never stored.
  std::unordered_map<TKey, Record> masterDictionary;

  /// Rebuilds masterDictionary from masterList. Of records sharing an id the first wins and
  /// the others stay in the list only, without any message.
  virtual void Init() {
    masterDictionary = {};
    masterDictionary.reserve(masterList.size());
    for (const Record& record : masterList) masterDictionary.try_emplace(record->id, record);
  }

  /// The record with id `key`, or null after the warning "<key> not found".
  virtual Record Get(const TKey& key) const {
    if (auto it = masterDictionary.find(key); it != masterDictionary.end()) return it->second;
    engine::Log::Warning(KeyText(key) + " not found");
    return nullptr;
  }

  /// masterList itself, not a copy; read only.
  virtual const std::vector<Record>& GetAll() const { return masterList; }

  /// Fills `instance` from the JSON text form and returns it. A repeated id logs the error
  /// "key duplicated:<id>" and that record is left out (the first wins). Text that cannot be
  /// read throws MasterDataError and leaves `instance` as it was.
  template <class T>
  static std::shared_ptr<T> LoadFromJson(std::shared_ptr<T> instance, std::string_view jsonString) {
    static_assert(std::is_base_of_v<MasterElementCollection, T>, "T is a table of TValue");
    if (!instance) throw std::invalid_argument("Failed to load a master table: no table given.");

    nlohmann::json root = Json::Parse(jsonString);
    MasterElementArray<TValue> array;
    ReadRecord(root, array, "");

    instance->masterList = {};
    instance->masterDictionary = {};
    instance->masterList.reserve(array.masterArray.size());
    instance->masterDictionary.reserve(array.masterArray.size());
    for (TValue& value : array.masterArray) {
      if (instance->masterDictionary.contains(value.id)) {
        engine::Log::Error("key duplicated:" + KeyText(value.id));
        continue;
      }
      auto record = std::make_shared<TValue>(std::move(value));
      instance->masterDictionary.emplace(record->id, record);
      instance->masterList.push_back(std::move(record));
    }
    return instance;
  }
};

}  // namespace Master
