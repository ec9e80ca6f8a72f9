// GalleryView: the facilities' gallery: a button for each facility and a recycling list to
// scroll, where a person checks how each one looks and feels.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/ui/CustomButton.h"
#include "game/ui/TextRowList.h"
#include "game/ui/UIText.h"
#include "game/ui/UIView.h"

class GalleryView : public UIView {
 public:
  // All set in the template; the gallery scene gives the buttons their actions.
  engine::Ref<CustomButton> toastButton;
  engine::Ref<CustomButton> starsButton;
  engine::Ref<CustomButton> loadingButton;
  engine::Ref<UIText> loadingCaption;  ///< says whether the button runs or stops the loading view
  engine::Ref<CustomButton> reviewButton;
  engine::Ref<CustomButton> popupLargeButton;
  engine::Ref<CustomButton> popupSmallButton;
  engine::Ref<CustomButton> settingsButton;
  engine::Ref<CustomButton> listTopButton;
  engine::Ref<TextRowList> list;
  /// The blueprint of one row of the list.
  std::shared_ptr<const engine::Template> rowTemplate;
};
