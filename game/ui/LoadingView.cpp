/*
 * Creation sets the canvas's sorting order after the base has run, if there is a canvas.
 */
#include "game/ui/LoadingView.h"

#include "game/ui/UIViewSortOrder.h"

void LoadingView::OnCreate() {
  UIView::OnCreate();
  if (engine::Canvas* c = canvas.Get()) c->sortingOrder = static_cast<int>(UIViewSortOrder::LOADING_LAYER);
}
