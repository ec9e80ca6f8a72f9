// BaseData: the base of a recycling list's records; each keeps its own place in the list.
#pragma once

#include "engine/math/Geometry.h"
#include "engine/math/Vec.h"

class BaseData {
 public:
  virtual ~BaseData() = default;

  /// The record's place in the list (canvas units; positions along the scroll axis are the
  /// distance from the content's start, negated); written by ReuseList::Init.
  engine::Rect rect;

  /// The record's size; a record type overrides it to give its own before the list lays it out.
  virtual engine::Vec3 GetSize() const { return {rect.width, rect.height, 0}; }

 protected:
  BaseData() = default;
  BaseData(const BaseData&) = default;
  BaseData& operator=(const BaseData&) = default;
};
