/*
 * Opens a page by wrapping its text into lines, making each a row record of the list, and only
 * then showing the view.
 */
#include "game/ui/TextPageView.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "game/ui/TextRowData.h"
#include "game/ui/TextWrap.h"

void TextPageView::OnCreate() {
  UIView::OnCreate();
  Show(false);
}

void TextPageView::Open(std::string title, std::string_view text) {
  engine::Ref<TextPageView> self = this;
  closeButton->onClickAction = std::make_shared<ButtonAction>(
      [self] {
        if (TextPageView* view = self.Get()) view->Close();
      },
      ButtonSE::Cancel, ButtonAction::DEFAULT_INTERVAL);
  titleText->SetText(std::move(title));
  if (TextRowList* l = list.Get()) {
    // The clamp comes before the cast, since a negative count would turn into a huge width.
    std::vector<std::string> lines = TextWrap::Lines(text, static_cast<std::size_t>(std::max(lineChars, 1)));
    std::vector<TextRowData> rows;
    rows.reserve(lines.size());
    // Width 0 does no harm in a vertical list, where TextRowList takes only the height from the
    // record.
    for (std::string& line : lines)
      rows.emplace_back(std::move(line), engine::Vec2{0, lineHeight}, engine::Rgba::Clear());
    l->Init(std::move(rows), rowTemplate);
    l->SetTop();
  }
  Show(true);
}

bool TextPageView::IsOpen() const { return canvasGroup && canvasGroup->alpha > 0; }

void TextPageView::Close() { Show(false); }
