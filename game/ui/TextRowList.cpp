#include "game/ui/TextRowList.h"

void TextRowList::UpdateItem(TextRowItem& item, const TextRowData& data) {
  if (engine::RectTransform* rect = item.rectTransform.Get()) {
    rect->SetAnchoredPosition({data.rect.x, data.rect.y});
    // The other axis keeps the template's layout (a vertical row spans the list's width).
    engine::Vec2 size = rect->SizeDelta();
    rect->SetSizeDelta(isVertical ? engine::Vec2{size.x, data.rect.height}
                                  : engine::Vec2{data.rect.width, size.y});
  }
  if (UIText* caption = item.caption.Get()) caption->SetText(data.text);
  if (engine::Image* background = item.background.Get()) background->color = data.color;
}
