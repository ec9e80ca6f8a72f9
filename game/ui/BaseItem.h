// BaseItem: the base of a recycling list's item views.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

class BaseItem : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;      ///< set in the template
  engine::Ref<engine::RectTransform> rectTransform;  ///< set in the template

  /// Shown and taking pointers, or transparent and letting them through.
  void Activate(bool flag);
};
