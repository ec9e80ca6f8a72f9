// TextRowList: a recycling list of text rows (records TextRowData, item views TextRowItem).
#pragma once

#include "game/ui/ReuseList.h"
#include "game/ui/TextRowData.h"
#include "game/ui/TextRowItem.h"

class TextRowList : public ReuseList<TextRowItem, TextRowData> {
 public:
  /// Places the row at its record's place, as long as the record along the axis, and shows its
  /// text and tint.
  void UpdateItem(TextRowItem& item, const TextRowData& data) override;
};
