// ReuseList: a long list of records in a scroll view, shown on a small pool of item views that
// are re-bound to the records in view as the list scrolls (how to use it: game/ui/README.md).
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vec.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/BaseData.h"
#include "game/ui/BaseItem.h"
#include "game/ui/RectOffset.h"

template <class TItem, class TData>
class ReuseList : public engine::Component {
  static_assert(std::is_base_of_v<BaseItem, TItem>, "item views derive from BaseItem");
  static_assert(std::is_base_of_v<BaseData, TData>, "records derive from BaseData");

 public:
  /// Set in the template; its vertical setting chooses the orientation.
  engine::Ref<engine::ScrollRect> scrollRect;
  /// The visible window; set in the template.
  engine::Ref<engine::RectTransform> viewportRectTransform;
  /// The scrolled content, parent of the item views; set in the template.
  engine::Ref<engine::RectTransform> listContainer;
  /// The blueprint of an item view (its root carries a TItem); set by Init.
  std::shared_ptr<const engine::Template> itemTemplate;
  /// Only top (vertical) and left (horizontal) are used.
  RectOffset offset;
  /// Gap after each record, canvas units.
  engine::Vec2 spacing;
  /// Item views made beyond the count that fits the window.
  int itemSaftyNum = 0;
  /// The records, with the places Init gave them.
  std::vector<TData> dataList;
  /// The pool of item views; made by the first Init.
  std::optional<std::vector<engine::Ref<TItem>>> itemList;
  bool isVertical = true;
  /// Init has completed; the list binds each frame from then on.
  bool ready = false;
  /// The first record in view at the last binding; -1 forces the next one.
  int headIndex = -1;
  int dataCount = 0;
  /// Positions along the axis already taken by a shown view during the current binding.
  std::vector<float> yPosCacheList;

  /// Lays the records out, makes the pool at the first call (its size stays), and binds for the
  /// current scroll position. Throws when the template's root has no TItem.
  void Init(std::vector<TData> records, std::shared_ptr<const engine::Template> itemTemplate);
  /// Shows `data` in `item` and places the item at `data.rect`'s position: views given the same
  /// record must land on the same place, which is how spare views are found and hidden.
  virtual void UpdateItem(TItem& /*item*/, const TData& /*data*/) {}
  /// Scrolls to the top (vertical normalised position 1) and binds at once.
  void SetTop();

  void OnFrame() override;

 protected:
  /// Binds the pool for a normalised scroll position (vertical 1 is the top).
  void Bind(engine::Vec2 normalized);
  /// Item views that cover a window for records of at least (mw, mh), with the spares.
  int VisibleCount(float mw, float mh) const;
  int FirstVisible(float c, const engine::Rect& window) const;
  int BinarySearch(float c, int start, int end) const;
  bool IsVisible(const engine::Rect& r, const engine::Rect& window) const;

 private:
  float Along(const engine::Rect& r) const { return isVertical ? r.y : r.x; }
  float Length(const engine::Rect& r) const { return isVertical ? r.height : r.width; }
  float Along(engine::Vec2 v) const { return isVertical ? v.y : v.x; }
  static engine::RectTransform* RectOf(const TItem& item);
};

template <class TItem, class TData>
void ReuseList<TItem, TData>::Init(std::vector<TData> records, std::shared_ptr<const engine::Template> tmpl) {
  yPosCacheList.clear();
  isVertical = scrollRect->vertical;
  itemTemplate = std::move(tmpl);
  dataList = std::move(records);
  headIndex = -1;

  // Positions go negative along the axis; a horizontal list starts at +left (not negated).
  float x = isVertical ? 0.0f : static_cast<float>(offset.left);
  float y = isVertical ? -static_cast<float>(offset.top) : 0.0f;
  dataCount = static_cast<int>(dataList.size());
  float mw = FLT_MAX, mh = FLT_MAX;
  for (TData& data : dataList) {
    engine::Vec3 s = data.GetSize();
    data.rect = {x, y, s.x, s.y};
    // The other axis's spacing is subtracted too.
    x -= spacing.x + (isVertical ? 0.0f : s.x);
    y -= (isVertical ? s.y : 0.0f) + spacing.y;
    mw = std::min(mw, data.rect.width);
    mh = std::min(mh, data.rect.height);
  }
  // The gap after the last record belongs to the content.
  engine::Vec2 size = listContainer->SizeDelta();
  listContainer->SetSizeDelta(isVertical ? engine::Vec2{size.x, std::fabs(y)}
                                         : engine::Vec2{std::fabs(x), size.y});

  if (!itemList) {
    std::vector<engine::Ref<TItem>> pool;
    const int n = VisibleCount(mw, mh);
    for (int i = 0; i < n; ++i) {
      engine::GameObject& g = itemTemplate->Instantiate(&*listContainer);
      TItem* item = g.GetComponent<TItem>();
      if (!item) {
        engine::Destroy(g);
        throw std::runtime_error("ReuseList item template '" + itemTemplate->Name() + "' has no item view.");
      }
      g.GetTransform().SetLocalScale({1, 1, 1});
      if (engine::RectTransform* rect = RectOf(*item)) rect->SetAnchoredPosition({0, 0});
      item->Activate(true);
      pool.push_back(item);
    }
    itemList = std::move(pool);
    // Capacity for every view, so a binding never grows it.
    yPosCacheList.reserve(itemList->size());
  }

  Bind(scrollRect->NormalizedPosition());
  ready = true;
}

template <class TItem, class TData>
int ReuseList<TItem, TData>::VisibleCount(float mw, float mh) const {
  const engine::Vec2 view = viewportRectTransform->Size();
  const float window = isVertical ? view.y : view.x;
  const float step = isVertical ? mh + spacing.y : mw + spacing.x;
  const float ratio = std::ceil(window / step);
  // Records of no length give no count that could fill the window: no views.
  if (!std::isfinite(ratio)) return 0;
  return std::max(0, static_cast<int>(ratio) + 1 + itemSaftyNum);
}

template <class TItem, class TData>
void ReuseList<TItem, TData>::SetTop() {
  scrollRect->SetVerticalNormalizedPosition(1);
  Bind(scrollRect->NormalizedPosition());
}

template <class TItem, class TData>
void ReuseList<TItem, TData>::OnFrame() {
  if (!ready) return;
  if (engine::ScrollRect* scroll = scrollRect.Get()) Bind(scroll->NormalizedPosition());
}

template <class TItem, class TData>
void ReuseList<TItem, TData>::Bind(engine::Vec2 normalized) {
  if (!itemList) return;
  if (dataCount == 0) {
    // No record to show: every view hidden, once (0 marks that binding as done).
    if (headIndex == 0) return;
    headIndex = 0;
    for (const engine::Ref<TItem>& view : *itemList)
      if (TItem* item = view.Get()) item->Activate(false);
    return;
  }
  const engine::Vec2 view = viewportRectTransform->Size();
  const engine::Vec2 content = listContainer->Size();
  const float windowLength = Along(view);
  const float hidden = Along(content) - windowLength;
  const float n = Along(normalized);
  // The top (or the first records) gives 0, the far end -hidden; a short content always 0.
  const float c = std::min(n * hidden - hidden, 0.0f);
  const engine::Rect window =
      isVertical ? engine::Rect{0, c, view.x, view.y} : engine::Rect{c, 0, view.x, view.y};

  const int head = FirstVisible(c, window);
  if (head == headIndex) return;
  headIndex = head;
  yPosCacheList.clear();
  int r = head;
  for (const engine::Ref<TItem>& ref : *itemList) {
    TItem* item = ref.Get();
    if (!item) continue;
    UpdateItem(*item, dataList[r]);
    // Views past the last record share its place: the first of them shows it, the rest hide.
    engine::RectTransform* rect = RectOf(*item);
    const float p = rect ? Along(rect->AnchoredPosition()) : 0.0f;
    if (std::find(yPosCacheList.begin(), yPosCacheList.end(), p) != yPosCacheList.end()) {
      item->Activate(false);
    } else {
      item->Activate(true);
      yPosCacheList.push_back(p);
    }
    r = std::min(r + 1, dataCount - 1);
  }
}

template <class TItem, class TData>
int ReuseList<TItem, TData>::FirstVisible(float c, const engine::Rect& window) const {
  const int e = BinarySearch(c, 0, dataCount - 1);
  // One record earlier, for a record that straddles the window's start.
  const int i = std::max(e - 1, 0);
  if (i >= dataCount) return 0;
  for (int r = i; r < dataCount; ++r)
    if (IsVisible(dataList[r].rect, window)) return r;
  return 0;
}

template <class TItem, class TData>
int ReuseList<TItem, TData>::BinarySearch(float c, int start, int end) const {
  while (start + 1 < end) {
    const int mid = (start + end) / 2;
    if (Along(dataList[mid].rect) > c) {
      start = mid;
    } else {
      end = mid;
    }
  }
  return end;
}

template <class TItem, class TData>
bool ReuseList<TItem, TData>::IsVisible(const engine::Rect& r, const engine::Rect& w) const {
  const float wStart = std::fabs(Along(w));
  const float wEnd = std::fabs(Along(w) - Length(w));
  const float rStart = std::fabs(Along(r));
  const float rEnd = std::fabs(Along(r) - Length(r));
  // A record longer than the window that starts before it and ends after it does not count.
  return (wStart <= rStart && rStart <= wEnd) || (wStart <= rEnd && rEnd <= wEnd);
}

template <class TItem, class TData>
engine::RectTransform* ReuseList<TItem, TData>::RectOf(const TItem& item) {
  if (engine::RectTransform* rect = item.rectTransform.Get()) return rect;
  return dynamic_cast<engine::RectTransform*>(&item.GetTransform());
}
