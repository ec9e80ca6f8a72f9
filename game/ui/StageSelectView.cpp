/*
 * Turns the stage entries into a summary line and rows of tiles. Init must run before Open: it
 * remembers the stage to scroll to, cuts the entries into StageRowData records and hands them to
 * the list with the pick callback. Open then asks the list for that stage's row.
 */
#include "game/ui/StageSelectView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/ui/StageRowData.h"

void StageSelectView::OnCreate() {
  UIView::OnCreate();
  Show(false);
}

void StageSelectView::Init(const std::vector<StageProgress::Entry>& entries,
                           std::function<void(int stageId)> onPick) {
  engine::Ref<StageSelectView> self = this;
  closeButton->onClickAction = std::make_shared<ButtonAction>(
      [self] {
        if (StageSelectView* view = self.Get()) view->Close();
      },
      ButtonSE::Cancel, ButtonAction::DEFAULT_INTERVAL);

  int cleared = 0, stars = 0;
  // Falls back to the first stage when none is open; if several are open, the last one wins.
  openStageId_ = entries.empty() ? 0 : entries.front().id;
  for (const StageProgress::Entry& e : entries) {
    if (e.state == StageProgress::State::Cleared) {
      ++cleared;
      stars += e.stars;
    }
    if (e.state == StageProgress::State::Open) openStageId_ = e.id;
  }
  if (UIText* summary = summaryText.Get()) {
    summary->SetText(std::to_string(cleared) + " of " + std::to_string(entries.size()) + " cleared, " +
                     std::to_string(stars) + " of " + std::to_string(entries.size() * StageStars::MAX) +
                     " stars");
  }

  StageTileList* l = list.Get();
  if (!l) return;
  const int perRow = columns > 0 ? columns : 1;
  std::vector<StageRowData> rows;
  // Rounds up: 10 entries at 4 a row give 13 / 4 = 3 rows, the last holding 2.
  rows.reserve((entries.size() + perRow - 1) / perRow);
  for (std::size_t i = 0; i < entries.size(); i += perRow) {
    const std::size_t end = std::min(entries.size(), i + static_cast<std::size_t>(perRow));
    rows.emplace_back(std::vector<StageProgress::Entry>(entries.begin() + i, entries.begin() + end),
                      engine::Vec2{0, rowHeight});
  }
  l->onPick = std::move(onPick);
  l->Init(std::move(rows), rowTemplate);
}

void StageSelectView::Open() {
  Show(true);
  if (StageTileList* l = list.Get()) {
    // RowOf gives -1 for an id in no row, which becomes the first row here.
    l->ScrollToRow(std::max(l->RowOf(openStageId_), 0));
  }
}

bool StageSelectView::IsOpen() const { return canvasGroup && canvasGroup->alpha > 0; }

void StageSelectView::Close() { Show(false); }
