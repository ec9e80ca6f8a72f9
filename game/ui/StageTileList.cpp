/*
 * Binds row records to reused row views and scrolls to a given stage's row. UpdateItem places a
 * row and hands each tile its entry; a tap reads the tile's current stageId and goes through Pick
 * to onPick.
 */
#include "game/ui/StageTileList.h"

#include <algorithm>
#include <cmath>
#include <memory>

void StageTileList::UpdateItem(StageTileRow& item, const StageRowData& data) {
  if (engine::RectTransform* rect = item.rectTransform.Get()) {
    rect->SetAnchoredPosition({data.rect.x, data.rect.y});
    // Only the height comes from the record; the width stays as the row has it.
    engine::Vec2 size = rect->SizeDelta();
    rect->SetSizeDelta({size.x, data.rect.height});
  }
  for (std::size_t i = 0; i < item.tiles.size(); ++i) {
    StageTile* tile = item.tiles[i].Get();
    if (!tile) continue;
    // Made once per tile, the first time it is bound: the tile says which stage it shows then.
    if (CustomButton* button = tile->button.Get(); button && !button->onClickAction) {
      button->onClickAction = std::make_shared<ButtonAction>(
          [list = engine::Ref<StageTileList>(this), shown = engine::Ref<StageTile>(tile)] {
            if (list && shown && shown->stageId != 0) list->Pick(shown->stageId);
          },
          ButtonSE::OK, ButtonAction::DEFAULT_INTERVAL);
    }
    tile->Show(i < data.entries.size() ? &data.entries[i] : nullptr);
  }
}

int StageTileList::RowOf(int id) const {
  for (std::size_t r = 0; r < dataList.size(); ++r)
    for (const StageProgress::Entry& e : dataList[r].entries)
      if (e.id == id) return static_cast<int>(r);
  return -1;
}

void StageTileList::ScrollToRow(int row) {
  engine::ScrollRect* scroll = scrollRect.Get();
  // The -1 that RowOf returns for an unknown id stops here.
  if (!scroll || row < 0 || row >= dataCount) return;
  SetTop();
  const float window = viewportRectTransform->Size().y;
  const float hidden = listContainer->Size().y - window;
  const engine::Rect& shown = dataList[static_cast<std::size_t>(row)].rect;
  // This also keeps hidden above zero for the division below.
  if (hidden <= 0 || std::fabs(shown.y) + shown.height <= window) return;
  // A row's place is the distance from the content's top, negated; the top padding stays above.
  const engine::Rect& before = dataList[static_cast<std::size_t>(std::max(row - 1, 0))].rect;
  // With the previous row at y -520 and a top padding of 20, top is 500; if 1000 units are hidden,
  // the position becomes 1 - 0.5 = 0.5.
  const float top = std::max(std::fabs(before.y) - static_cast<float>(offset.top), 0.0f);
  scroll->SetVerticalNormalizedPosition(1 - std::min(top / hidden, 1.0f));
  Bind(scroll->NormalizedPosition());
}

void StageTileList::Pick(int stageId) const {
  if (onPick) onPick(stageId);
}
