// StageTileList: the stage select's recycling list: rows of stage tiles (records StageRowData,
// item views StageTileRow); a tap on an open or cleared tile picks its stage.
#pragma once

#include <functional>

#include "game/ui/ReuseList.h"
#include "game/ui/StageRowData.h"
#include "game/ui/StageTileRow.h"

class StageTileList : public ReuseList<StageTileRow, StageRowData> {
 public:
  /// Run with the id of the stage picked; may be empty.
  std::function<void(int stageId)> onPick;

  /// Places the row at its record's place and shows its stages, one a tile; tiles past the last
  /// stage of the row are hidden.
  void UpdateItem(StageTileRow& item, const StageRowData& data) override;
  /// The first row's record index holding stage `id`, or -1.
  int RowOf(int id) const;
  /// Brings row `row` into sight: the list stays at its top when the row is in sight there, else
  /// it scrolls to the row before it (as far as the list goes), so that what came before shows.
  void ScrollToRow(int row);

 private:
  void Pick(int stageId) const;
};
