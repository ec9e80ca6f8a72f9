// StageSelectView: every stage of the table as tiles in rows, cleared ones with their stars, the
// next one open, later ones locked; scrolls for long tables. Starts hidden, shown by Open.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/stage/StageProgress.h"
#include "game/ui/CustomButton.h"
#include "game/ui/StageTileList.h"
#include "game/ui/UIText.h"
#include "game/ui/UIView.h"

class StageSelectView : public UIView {
 public:
  // All set in the template.
  engine::Ref<CustomButton> closeButton;
  engine::Ref<UIText> summaryText;  ///< how far the player has come
  engine::Ref<StageTileList> list;
  /// The blueprint of one row of tiles.
  std::shared_ptr<const engine::Template> rowTemplate;
  /// Tiles in a row, and the row's height in canvas units.
  int columns = 4;
  float rowHeight = 250;

  /// Lays the stages out in rows and says how far the player has come; a tap on a cleared or
  /// open stage runs `onPick` with its id (sound OK). The close button hides the view.
  void Init(const std::vector<StageProgress::Entry>& entries, std::function<void(int stageId)> onPick);
  /// Shows the view, scrolled so that the open stage (else the first) is in sight.
  void Open();
  bool IsOpen() const;
  void Close();

 protected:
  /// Starts hidden.
  void OnCreate() override;

 private:
  int openStageId_ = 0;
};
