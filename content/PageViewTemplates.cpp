// Templates of the full-screen pages the title opens: the stage select and the text page (the
// licences, the privacy statement), on the 1080x1920 reference canvas.
#include <string>

#include "content/Content.h"
#include "content/Palette.h"
#include "content/ViewParts.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/StageSelectView.h"
#include "game/ui/StageTile.h"
#include "game/ui/StageTileList.h"
#include "game/ui/StageTileRow.h"
#include "game/ui/TextPageView.h"
#include "game/ui/TextRowItem.h"
#include "game/ui/TextRowList.h"
#include "game/ui/UIViewSortOrder.h"

namespace content {

namespace {

constexpr engine::Rgba SKY{0.86f, 0.91f, 0.97f, 1};
constexpr engine::Rgba STAR_GOLD{1.0f, 0.76f, 0.12f, 1};
constexpr engine::Rgba CLEARED_FACE{1, 1, 1, 1};
constexpr engine::Rgba LOCKED_FACE{0.74f, 0.77f, 0.82f, 1};

// The stage select: four tiles a row in a window under the heading.
constexpr int COLUMNS = 4;
constexpr float TILE_WIDTH = 216, TILE_HEIGHT = 236, TILE_GAP = 32;
constexpr float LIST_WIDTH = COLUMNS * TILE_WIDTH + (COLUMNS - 1) * TILE_GAP;
constexpr float SELECT_LIST_BOTTOM = 90, SELECT_LIST_TOP = 1620;

// The text page: lines in a window under the heading; a line's characters fit its width in
// DejaVu Sans at that size, capitals included.
constexpr float PAGE_LIST_BOTTOM = 70, PAGE_LIST_TOP = 1660, PAGE_LIST_WIDTH = 980;
constexpr float LINE_HEIGHT = 50;
constexpr float LINE_FONT = 36;
constexpr int LINE_CHARS = 42;

/// The corner cross that closes a page; a round button like the title's cog.
CustomButton& CloseButton(engine::GameObject& root) {
  MadeButton made = MakeButton(
      root, "CloseButton", {.anchor = {1, 1}, .pivot = {1, 1}, .position = {-40, -48}, .size = {150, 150}},
      {.face = "Pictures/ButtonRound", .faceColor = BUTTON_PLAIN});
  MakeImage(made.button.GetGameObject(), "Icon", {.position = {0, 5}, .size = {93, 93}}, "Pictures/IconClose",
            INK);
  return made.button;
}

/// Full-width bands of the page's colour below and above a window; they take the taps on what
/// they hide.
void Bands(engine::GameObject& root, float bottom, float top, engine::Rgba color) {
  auto& below = MakeChild(root, "BelowList", {});
  auto& rect = Rect(below);
  rect.SetAnchors({0, 0}, {1, 0});
  rect.SetPivot({0.5f, 0});
  rect.SetSizeDelta({0, bottom});
  rect.SetAnchoredPosition({0, 0});
  below.AddComponent<engine::Image>().color = color;
  MakeChild(root, "AboveList", {.stretch = true, .bottom = top}).AddComponent<engine::Image>().color = color;
}

/// A row's rectangle: across the list's top, `height` tall; the list places it.
engine::RectTransform& RowRect(engine::GameObject& root, float height) {
  auto& rect = Rect(root);
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0, 1});
  rect.SetSizeDelta({0, height});
  return rect;
}

StageTile& MakeTile(engine::GameObject& row, int column) {
  const float x = TILE_WIDTH / 2 + static_cast<float>(column) * (TILE_WIDTH + TILE_GAP);
  MadeButton made = MakeButton(row, "Tile" + std::to_string(column),
                               {.anchor = {0, 0.5f}, .position = {x, 0}, .size = {TILE_WIDTH, TILE_HEIGHT}},
                               {.face = "Pictures/Tile"});
  engine::GameObject& g = made.button.GetGameObject();
  auto& tile = g.AddComponent<StageTile>();
  tile.button = &made.button;
  tile.face = &made.face;
  // Above the face's lip, a little higher than its middle.
  tile.number = &MakeText(g, "Number", {.anchor = {0.5f, 0.62f}, .size = {200, 120}}, "",
                          {.fontSize = 92, .color = INK, .bold = true});
  for (int i = 0; i < StageStars::MAX; ++i) {
    tile.stars[static_cast<std::size_t>(i)] = &MakeImage(
        g, "Star" + std::to_string(i),
        {.anchor = {0.5f, 0.25f}, .position = {static_cast<float>(i - 1) * 62, 0}, .size = {56, 56}},
        "Pictures/IconStar");
  }
  tile.lockIcon = &MakeImage(g, "Lock", {.anchor = {0.5f, 0.25f}, .size = {68, 68}}, "Pictures/IconLock",
                             INK.WithAlpha(0.55f));
  tile.clearedFace = CLEARED_FACE;
  tile.openFace = BUTTON_MAIN;
  tile.lockedFace = LOCKED_FACE;
  tile.starEarned = STAR_GOLD;
  tile.starMissing = INK.WithAlpha(0.16f);
  return tile;
}

std::shared_ptr<engine::Template> TileRowTemplate() {
  return engine::Template::Make<engine::RectTransform>("StageTileRow", [](engine::GameObject& root) {
    auto& row = root.AddComponent<StageTileRow>();
    row.rectTransform = &RowRect(root, TILE_HEIGHT);
    row.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
    for (int c = 0; c < COLUMNS; ++c) row.tiles.push_back(&MakeTile(root, c));
  });
}

std::shared_ptr<engine::Template> LineTemplate() {
  return engine::Template::Make<engine::RectTransform>("TextPageLine", [](engine::GameObject& root) {
    auto& item = root.AddComponent<TextRowItem>();
    item.rectTransform = &RowRect(root, LINE_HEIGHT);
    item.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
    // Clear, yet a touch target: a drag that starts on a line scrolls the page.
    auto& background = root.AddComponent<engine::Image>();
    background.color = engine::Rgba::Clear();
    background.raycastTarget = true;
    item.background = &background;
    UIText& caption = MakeText(root, "Caption", {.stretch = true, .left = 20, .right = 20}, "",
                               {.fontSize = LINE_FONT, .color = INK, .align = engine::TextAlign::MiddleLeft});
    // Notices write e-mail addresses in angle brackets: the text as it is, no tags.
    caption.richText = false;
    item.caption = &caption;
  });
}

}  // namespace

void RegisterPageViewTemplates() {
  // Every stage as a tile: the number, its stars or a lock; the heading and the count above.
  Register("StageSelectView", [](engine::GameObject& root) {
    auto& view = MakeViewRoot<StageSelectView>(root, static_cast<int>(UIViewSortOrder::SELECT_LAYER));
    FullScreenImage(root, "Backdrop", SKY);
    Window window = MakeWindow(root, SELECT_LIST_BOTTOM, SELECT_LIST_TOP, LIST_WIDTH, SKY);
    auto& list = AddList<StageTileList>(window);
    list.offset.top = 16;
    list.spacing = {0, TILE_GAP};
    view.list = &list;
    view.rowTemplate = TileRowTemplate();
    view.columns = COLUMNS;
    view.rowHeight = TILE_HEIGHT;
    Bands(root, SELECT_LIST_BOTTOM, SELECT_LIST_TOP, SKY);

    MakeText(root, "Heading",
             {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -56}, .size = {700, 130}}, "Stages",
             {.fontSize = 100, .color = INK, .bold = true});
    view.summaryText = &MakeText(
        root, "Summary", {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -196}, .size = {1000, 64}},
        "", {.fontSize = 46, .color = INK.WithAlpha(0.75f)});
    view.closeButton = &CloseButton(root);
  });

  // A page of text on paper: the heading, the lines, the cross.
  Register("TextPageView", [](engine::GameObject& root) {
    auto& view = MakeViewRoot<TextPageView>(root, static_cast<int>(UIViewSortOrder::MESSAG_SETTING_LAYER));
    FullScreenImage(root, "Paper", PAPER);
    Window window = MakeWindow(root, PAGE_LIST_BOTTOM, PAGE_LIST_TOP, PAGE_LIST_WIDTH, PAPER);
    auto& list = AddList<TextRowList>(window);
    view.list = &list;
    view.rowTemplate = LineTemplate();
    view.lineChars = LINE_CHARS;
    view.lineHeight = LINE_HEIGHT;
    Bands(root, PAGE_LIST_BOTTOM, PAGE_LIST_TOP, PAPER);

    view.titleText = &MakeText(
        root, "Heading", {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -64}, .size = {760, 130}},
        "", {.fontSize = 84, .color = INK, .bold = true});
    view.closeButton = &CloseButton(root);
  });
}

}  // namespace content
