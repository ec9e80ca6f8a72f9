// SettingsView: a panel with the sound switch and close, licence and privacy buttons; starts
// hidden, shown by Open.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/ui/CustomButton.h"
#include "game/ui/Switch.h"
#include "game/ui/UIView.h"

class SettingsView : public UIView {
 public:
  engine::Ref<CustomButton> closeButton;    ///< set in the template
  engine::Ref<CustomButton> licenseButton;  ///< set in the template
  engine::Ref<CustomButton> privacyButton;  ///< set in the template
  engine::Ref<Switch> soundSwitch;          ///< set in the template

  /// Close hides the view; the other two run the owner's callbacks (sound OK, 0.5 s each).
  /// Leaves the view transparent until Open.
  void Init(std::function<void()> onLicense, std::function<void()> onPrivacy);
  /// Shows sound on or off and runs `onChange` with the new state at each push.
  void InitSound(bool on, std::function<void(bool on)> onChange);
  void Open();

 protected:
  /// Starts hidden.
  void OnCreate() override;
};
