// The facilities' gallery, on the 1080x1920 reference canvas: a heading, two columns of buttons
// below it, and a recycling list filling the lower half.
#include <string>

#include "content/Content.h"
#include "content/Palette.h"
#include "content/ViewParts.h"
#include "engine/ui/CanvasGroup.h"
#include "game/scene/GalleryScene.h"
#include "game/ui/GalleryView.h"
#include "game/ui/TextRowItem.h"
#include "game/ui/TextRowList.h"
#include "game/ui/UIViewSortOrder.h"

namespace content {

namespace {

constexpr engine::Rgba BACKDROP{0.86f, 0.90f, 0.96f, 1};
// The list's window, from the bottom edge; the rows overflow it by a row or so (the UI does
// not clip), so opaque bands above and below it hide that.
constexpr float LIST_BOTTOM = 130;
constexpr float LIST_TOP = 890;
constexpr float LIST_WIDTH = 960;
constexpr float FRAME = 10;
constexpr engine::Rgba LIST_FRAME{0.74f, 0.80f, 0.89f, 1};
// Buttons: two columns, rows downwards from below the heading.
constexpr engine::Vec2 BUTTON_SIZE{470, 150};
constexpr float COLUMN_X = 250;
constexpr float FIRST_ROW_Y = -330;
constexpr float ROW_STEP = 172;

/// One row of the list: a tinted strip across the list with its caption on the left; a touch
/// target, so drags that start on a row scroll the list.
std::shared_ptr<engine::Template> RowTemplate() {
  return engine::Template::Make<engine::RectTransform>("GalleryRow", [](engine::GameObject& root) {
    auto& rect = Rect(root);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({0, GalleryScene::ROW_HEIGHT});
    auto& item = root.AddComponent<TextRowItem>();
    item.rectTransform = &rect;
    item.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
    auto& background = root.AddComponent<engine::Image>();
    background.raycastTarget = true;
    item.background = &background;
    item.caption = &MakeText(root, "Caption", {.stretch = true, .left = 48, .right = 48}, "",
                             {.fontSize = 52, .color = INK, .align = engine::TextAlign::MiddleLeft});
  });
}

/// A full-width band of the backdrop colour from `bottom` up `height` canvas units; it takes the
/// taps on what it hides.
void Band(engine::GameObject& root, const std::string& name, float bottom, float height) {
  auto& band = MakeChild(root, name, {});
  auto& rect = Rect(band);
  rect.SetAnchors({0, 0}, {1, 0});
  rect.SetPivot({0.5f, 0});
  rect.SetSizeDelta({0, height});
  rect.SetAnchoredPosition({0, bottom});
  band.AddComponent<engine::Image>().color = BACKDROP;
}

}  // namespace

void RegisterGalleryTemplates() {
  Register("GalleryView", [](engine::GameObject& root) {
    auto& view = MakeViewRoot<GalleryView>(root, static_cast<int>(UIViewSortOrder::HOME_LAYER));
    FullScreenImage(root, "Backdrop", BACKDROP);

    // The list first, so that the bands and buttons made after it draw over its overflow.
    auto& frame = MakeChild(root, "ListFrame",
                            {.anchor = {0.5f, 0},
                             .pivot = {0.5f, 0},
                             .position = {0, LIST_BOTTOM - FRAME},
                             .size = {LIST_WIDTH + 2 * FRAME, LIST_TOP - LIST_BOTTOM + 2 * FRAME}});
    frame.AddComponent<engine::Image>().color = LIST_FRAME;
    // The gaps between rows show the window's own colour.
    auto& list = AddList<TextRowList>(MakeWindow(root, LIST_BOTTOM, LIST_TOP, LIST_WIDTH, LIST_FRAME));
    list.spacing = {0, GalleryScene::ROW_GAP};
    view.list = &list;
    view.rowTemplate = RowTemplate();

    Band(root, "BelowList", 0, LIST_BOTTOM);
    MakeChild(root, "AboveList", {.stretch = true, .bottom = LIST_TOP}).AddComponent<engine::Image>().color =
        BACKDROP;
    // The frame's top and bottom edges, over the bands.
    for (float y : {LIST_BOTTOM - FRAME, LIST_TOP}) {
      MakeImage(root, "FrameEdge",
                {.anchor = {0.5f, 0},
                 .pivot = {0.5f, 0},
                 .position = {0, y},
                 .size = {LIST_WIDTH + 2 * FRAME, FRAME}},
                "", LIST_FRAME);
    }

    MakeText(root, "Heading",
             {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -50}, .size = {1000, 120}}, "Gallery",
             {.fontSize = 100, .color = INK, .bold = true});
    MakeText(root, "Subheading",
             {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -172}, .size = {1000, 60}},
             "each facility, a tap away", {.fontSize = 44, .color = INK.WithAlpha(0.7f)});

    const TextLook caption{.fontSize = 54, .color = INK, .bold = true};
    auto button = [&](const char* name, const char* text, int row, int column, engine::Rgba face) {
      const Place place{.anchor = {0.5f, 1},
                        .position = {column == 0 ? -COLUMN_X : COLUMN_X, FIRST_ROW_Y - ROW_STEP * row},
                        .size = BUTTON_SIZE};
      return MakeButton(root, name, place, {.faceColor = face, .caption = text, .captionLook = caption});
    };
    view.toastButton = &button("ToastButton", "Toast", 0, 0, BUTTON_MAIN).button;
    view.starsButton = &button("StarsButton", "Stars toast", 0, 1, BUTTON_MAIN).button;
    MadeButton loading = button("LoadingButton", "Loading", 1, 0, BUTTON_PLAIN);
    view.loadingButton = &loading.button;
    view.loadingCaption = loading.caption;
    view.reviewButton = &button("ReviewButton", "Review", 1, 1, BUTTON_PLAIN).button;
    view.popupLargeButton = &button("PopupLargeButton", "Popup large", 2, 0, BUTTON_PLAIN).button;
    view.popupSmallButton = &button("PopupSmallButton", "Popup small", 2, 1, BUTTON_PLAIN).button;
    view.settingsButton = &button("SettingsButton", "Settings", 3, 0, BUTTON_PLAIN).button;
    view.listTopButton = &button("ListTopButton", "List to top", 3, 1, BUTTON_PLAIN).button;

    MakeText(root, "ListLabel",
             {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, LIST_TOP + 20}, .size = {1000, 60}},
             "1,000 rows: wheel, drag or fling", {.fontSize = 42, .color = INK.WithAlpha(0.75f)});
  });
}

}  // namespace content
