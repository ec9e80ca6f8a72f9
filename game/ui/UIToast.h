// UIToast: the widgets of one toast message item; ToastView moves and fades them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIText.h"

class UIToast : public engine::Component {
 public:
  engine::Ref<UIText> uiText;                        ///< the message; set in the template
  engine::Ref<engine::Image> image;                  ///< the background; the view leaves it alone
  engine::Ref<engine::RectTransform> rectTransform;  ///< the item's rectangle; set in the template
  engine::Ref<engine::CanvasGroup> canvasGroup;      ///< the item's opacity; set in the template
};
