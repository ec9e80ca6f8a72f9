/*
 * Binds a tile to an entry, rewriting its state, colours and stars each time because the list
 * reuses tiles for other stages.
 */
#include "game/ui/StageTile.h"

#include <string>

#include "engine/core/GameObject.h"

void StageTile::Show(const StageProgress::Entry* entry) {
  GetGameObject().SetActive(entry != nullptr);
  if (!entry) {
    // The tap action set by StageTileList ignores id 0.
    stageId = 0;
    return;
  }
  stageId = entry->id;
  const bool locked = entry->state == StageProgress::State::Locked;
  if (CustomButton* b = button.Get()) b->interactable = !locked;
  if (engine::Image* f = face.Get()) {
    f->color = entry->state == StageProgress::State::Cleared ? clearedFace : locked ? lockedFace : openFace;
  }
  if (UIText* n = number.Get()) {
    n->SetText(std::to_string(entry->id));
    n->color.a = locked ? 0.45f : 1.0f;
  }
  for (int i = 0; i < StageStars::MAX; ++i) {
    engine::Image* star = stars[static_cast<std::size_t>(i)].Get();
    if (!star) continue;
    star->GetGameObject().SetActive(!locked);
    // With 2 stars, indexes 0 and 1 get the earned tint and later ones the missing tint.
    star->color = i < entry->stars ? starEarned : starMissing;
  }
  if (engine::Image* lock = lockIcon.Get()) lock->GetGameObject().SetActive(locked);
}
