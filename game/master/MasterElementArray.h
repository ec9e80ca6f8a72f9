// MasterElementArray: the top level of a table's JSON text form, {"masterArray": [records]}.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/master/MasterElement.h"
#include "game/master/MasterJson.h"

namespace Master {

/// Reads "id" of the record object `j` found at `path`; an absent key leaves the zero key.
template <class TKey>
void ReadRecord(const nlohmann::json& j, MasterElement<TKey>& element, std::string_view path) {
  element.id = Json::ReadField<TKey>(j, "id", path);
}

template <class T>
class MasterElementArray {
 public:
  /// The records in text order.
  std::vector<T> masterArray;
};

/// Reads the whole text form: an absent "masterArray" is an empty list; each record is read by
/// the ReadRecord of its type. Anything else fails with a MasterDataError naming the path.
template <class T>
void ReadRecord(const nlohmann::json& j, MasterElementArray<T>& array, std::string_view path) {
  Json::RequireObject(j, path);
  array.masterArray.clear();
  auto it = j.find("masterArray");
  if (it == j.end()) return;
  const std::string listPath = Json::Child(path, "masterArray");
  if (!it->is_array()) Json::FailType(listPath, *it, "array");
  array.masterArray.reserve(it->size());
  for (std::size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& record = (*it)[i];
    const std::string recordPath = Json::Child(listPath, std::to_string(i));
    Json::RequireObject(record, recordPath);
    T value{};
    ReadRecord(record, value, recordPath);
    array.masterArray.push_back(std::move(value));
  }
}

}  // namespace Master
