// TextPageView: a page of text over the whole screen (the licences, the privacy statement): a
// heading, the text in a scrolling list of lines, a close button. Starts hidden, shown by Open.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/ui/CustomButton.h"
#include "game/ui/TextRowList.h"
#include "game/ui/UIText.h"
#include "game/ui/UIView.h"

class TextPageView : public UIView {
 public:
  // All set in the template.
  engine::Ref<UIText> titleText;
  engine::Ref<CustomButton> closeButton;
  engine::Ref<TextRowList> list;
  /// The blueprint of one line of the list.
  std::shared_ptr<const engine::Template> rowTemplate;
  /// Characters a line holds, and its height in canvas units.
  int lineChars = 40;
  float lineHeight = 60;

  /// Shows `text` under `title`, from its top; the close button hides the page (sound Cancel).
  void Open(std::string title, std::string_view text);
  bool IsOpen() const;
  void Close();
  /// Close.
  CustomButton* DefaultButton() const override { return closeButton.Get(); }

 protected:
  /// Starts hidden.
  void OnCreate() override;
};
