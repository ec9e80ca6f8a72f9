// UIView: base of every view; owns the view's canvas settings and its show/hide behaviour.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ui/ButtonAction.h"
#include "game/ui/ButtonSE.h"

class CustomButton;

class UIView : public engine::Component {
 public:
  engine::Ref<engine::Canvas> canvas;            ///< set in the template
  engine::Ref<engine::CanvasGroup> canvasGroup;  ///< set in the template
  engine::Ref<engine::CanvasScaler> canvasScaler;
  bool shouldScreenSpaceCamera = false;  ///< set in the template
  bool managedFlag = false;              ///< true: belongs to the current logical scene

  /// Opacity 1 or 0, and interactivity and pointer blocking both `flag`; stays active.
  virtual void Show(bool flag);
  /// The button Enter and Space press while this is the topmost view shown (SubmitKey); null for
  /// a view without one.
  virtual CustomButton* DefaultButton() const { return nullptr; }

 protected:
  /// Runs while the template is being instantiated: before the view is named, parented or
  /// registered.
  virtual void OnCreate();
  virtual void OnFirstFrame();

  /// An action for a closing button (sound `se`, interval 0.5 s): runs `action` (when set), then
  /// removes this view through the view registry, which leaves an unmanaged view in place.
  std::shared_ptr<ButtonAction> CreateActionWithClose(std::function<void()> action, ButtonSE se);

 private:
  void OnCreated() final { OnCreate(); }
  void OnStart() final { OnFirstFrame(); }
};
