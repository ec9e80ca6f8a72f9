/*
 * Hands out draw items by overwriting a list from its start, growing it when the old items run
 * out. Finish must come last, or leftovers from a longer earlier fill stay in the list.
 */
#include "engine/ui/UiDrawList.h"

namespace engine {

TextureId UiDrawList::ResolveTexture(const Sprite& sprite) const {
  return textures_ && *textures_ ? (*textures_)(sprite) : 0;
}

UiImage& UiDrawList::AddImage() {
  if (count_ < items_.size()) {
    UiItem& slot = items_[count_++];
    // A slot that already holds the right type is reset in place; otherwise emplace replaces its
    // content.
    if (auto* image = std::get_if<UiImage>(&slot)) {
      *image = UiImage{};
      return *image;
    }
    return slot.emplace<UiImage>();
  }
  ++count_;
  // Growing the vector can move its items, so a reference from an earlier add may no longer be
  // valid.
  return std::get<UiImage>(items_.emplace_back(UiImage{}));
}

UiText& UiDrawList::AddText() {
  if (count_ < items_.size()) {
    UiItem& slot = items_[count_++];
    if (auto* text = std::get_if<UiText>(&slot)) {
      // Everything but the runs, whose strings the caller overwrites in place.
      text->corners = {};
      text->layoutSize = {};
      text->fontSize = UiText{}.fontSize;
      text->align = TextAlign::MiddleCenter;
      return *text;
    }
    return slot.emplace<UiText>();
  }
  ++count_;
  return std::get<UiText>(items_.emplace_back(UiText{}));
}

void UiDrawList::Finish() {
  if (items_.size() > count_)
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(count_), items_.end());
}

}  // namespace engine
