// TextRowItem: the item view of a TextRowList: a background and a caption.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/BaseItem.h"
#include "game/ui/UIText.h"

class TextRowItem : public BaseItem {
 public:
  engine::Ref<engine::Image> background;  ///< set in the template
  engine::Ref<UIText> caption;            ///< set in the template
};
