// TextRowData: a record of a TextRowList: one line of text on a tinted row.
#pragma once

#include <string>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "game/ui/BaseData.h"

class TextRowData : public BaseData {
 public:
  TextRowData() = default;
  TextRowData(std::string text, engine::Vec2 size, engine::Rgba color = engine::Rgba::White())
      : text(std::move(text)), size(size), color(color) {}

  std::string text;
  /// Width and height in canvas units; only the length along the list's axis is used by the row.
  engine::Vec2 size{0, 100};
  /// The row's background tint.
  engine::Rgba color = engine::Rgba::White();

  engine::Vec3 GetSize() const override { return {size.x, size.y, 0}; }
};
