// PopupView: a titled message with OK and cancel buttons in a small or a large frame; starts
// hidden, shown by Open, hidden again (back in the small frame) by either answer.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/CustomButton.h"
#include "game/ui/UIText.h"
#include "game/ui/UIView.h"

class PopupView : public UIView {
 public:
  /// Frame heights in canvas units; the width stays as the template made it.
  static constexpr float LARGE_HEIGHT = 1400;
  static constexpr float SMALL_HEIGHT = 600;

  engine::Ref<CustomButton> okButton;          ///< set in the template; a UIText caption below it
  engine::Ref<CustomButton> noButton;          ///< set in the template; a UIText caption below it
  engine::Ref<UIText> titleText;               ///< set in the template
  engine::Ref<UIText> contentText;             ///< set in the template
  engine::Ref<engine::RectTransform> frameRt;  ///< the frame whose height the modes switch
  engine::Ref<engine::ScrollRect> scrollRect;  ///< scrolls the content
  std::function<void()> onOk;                  ///< the owner's answers; may be empty
  std::function<void()> onNo;

  /// Stores the answers, gives the buttons their actions (OK: sound OK; cancel: sound Cancel;
  /// 0.5 s each), sets the texts and the captions "OK" / "Cancel", and leaves the view
  /// transparent until Open. The cancel button's visibility is left as it is.
  void Init(std::string title, std::string content, std::function<void()> ok, std::function<void()> no);
  /// The caption of the OK / cancel button (the first UIText on it or below, hidden or not).
  void SetOkButtonText(std::string text);
  void SetNoButtonText(std::string text);
  /// Hides / shows the cancel button.
  void ShowOkOnly();
  void ShowCancel();
  void SetLargeMode();
  void SetSmallMode();
  /// Scrolls the content to its top and shows the view.
  void Open();
  /// OK.
  CustomButton* DefaultButton() const override { return okButton.Get(); }

 protected:
  /// Starts hidden.
  void OnCreate() override;

 private:
  void OnOk();
  void OnNo();
  /// Back to the small frame, hidden, then the answer (when set).
  void Close(const std::function<void()>& callback);
  void SetFrameHeight(float height);
  static void SetCaption(CustomButton& button, std::string text);
};
