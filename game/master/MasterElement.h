// MasterElement: the base of every master record, which carries the record's key.
#pragma once

#include <utility>

namespace Master {

template <class TKey>
class MasterElement {
 public:
  virtual ~MasterElement() = default;

  /// The record's key, unique within its table.
  TKey id{};

 protected:
  // Only records derived from it exist.
  MasterElement() = default;
  explicit MasterElement(TKey id) : id(std::move(id)) {}
  MasterElement(const MasterElement&) = default;
  MasterElement& operator=(const MasterElement&) = default;
};

}  // namespace Master
