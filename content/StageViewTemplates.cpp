// The views of a stage in play: "GameView", "OperateView", "TutorialView", "StageIntroView",
// "ClearBannerView" and "ResultView", in canvas units of the 1080x1920 reference (half a pixel on 540x960).
#include <array>
#include <string>

#include "content/Content.h"
#include "content/Palette.h"
#include "content/ViewParts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ClearBannerView.h"
#include "game/ui/GameView.h"
#include "game/ui/Gauge.h"
#include "game/ui/InputPanel.h"
#include "game/ui/OperateView.h"
#include "game/ui/ResultView.h"
#include "game/ui/StageIntroView.h"
#include "game/ui/TutorialView.h"
#include "game/ui/UIRaycast.h"

namespace content {

namespace {

// Drawing layers: the input panel lowest, so that the stage display's ad button and the result
// view's button lie above it; the finger hint and the clear banner over the display but never
// taking a touch; the intro over them all but the result.
constexpr int OPERATE_VIEW_ORDER = 900;
constexpr int GAME_VIEW_ORDER = 1000;
constexpr int TUTORIAL_VIEW_ORDER = 1100;
constexpr int BANNER_VIEW_ORDER = 1200;
constexpr int INTRO_VIEW_ORDER = 1500;
constexpr int RESULT_VIEW_ORDER = 2000;

constexpr engine::Rgba PANEL{0.08f, 0.10f, 0.16f, 0.72f};
constexpr engine::Rgba TRACK{0.0f, 0.0f, 0.0f, 0.45f};
constexpr engine::Rgba SOFT_WHITE{1, 1, 1, 0.8f};
constexpr engine::Rgba CLEAR_GOLD{1.0f, 0.84f, 0.25f, 1};
constexpr engine::Rgba FAILED_RED{1.0f, 0.42f, 0.36f, 1};

// A gauge stands above its cup, its bottom edge this many world units over the rim: the mouth
// and a ball and a half of the fall into it stay clear, so the player sees each ball arrive.
constexpr engine::Vec2 GAUGE_SIZE{200, 84};
constexpr float GAUGE_CLEARANCE = 2.0f;

Gauge& MakeGauge(engine::GameObject& root, const char* name, ColorType color) {
  engine::GameObject& g = MakeChild(root, name, {.pivot = {0.5f, 0}, .size = GAUGE_SIZE});
  auto& gauge = g.AddComponent<Gauge>();
  gauge.rt = &Rect(g);
  gauge.clearance = GAUGE_CLEARANCE;
  MakeImage(g, "Back", {.stretch = true}, "Pictures/Gauge", PANEL);
  gauge.valueText = &MakeText(g, "Value", {.anchor = {0.5f, 0.62f}, .pivot = {1, 0.5f}, .size = {96, 56}},
                              "0", {.fontSize = 46, .align = engine::TextAlign::MiddleRight, .bold = true});
  gauge.maxText = &MakeText(
      g, "Max", {.anchor = {0.5f, 0.62f}, .pivot = {0, 0.5f}, .position = {4, -2}, .size = {96, 56}}, "/0",
      {.fontSize = 34, .color = SOFT_WHITE, .align = engine::TextAlign::MiddleLeft});
  MakeImage(g, "Track", {.anchor = {0.5f, 0.2f}, .size = {176, 16}}, "", TRACK);
  engine::Image& fill = MakeImage(g, "Fill", {.anchor = {0.5f, 0.2f}, .size = {176, 16}}, "", ColorOf(color));
  fill.fillAmount = 0;
  gauge.gaugeImage = &fill;
  return gauge;
}

/// A dark pill with a small caption over a large value, in the top right corner: clear of the
/// launch points, which stay in sight.
UIText& MakeCounter(engine::GameObject& parent, const char* name, const char* value) {
  engine::GameObject& g = MakeChild(
      parent, name, {.anchor = {1, 1}, .pivot = {1, 1}, .position = {-28, -24}, .size = {240, 136}});
  MakeImage(g, "Back", {.stretch = true}, "Pictures/Gauge", PANEL);
  MakeText(g, "Caption", {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -6}, .size = {220, 40}},
           "BALLS", {.fontSize = 30, .color = SOFT_WHITE, .bold = true});
  return MakeText(g, "Value",
                  {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, 4}, .size = {220, 88}}, value,
                  {.fontSize = 72, .bold = true});
}

void RegisterGameView() {
  Register("GameView", [](engine::GameObject& root) {
    auto& view = MakeViewRoot<GameView>(root, GAME_VIEW_ORDER);
    view.redGauge = &MakeGauge(root, "RedGauge", ColorType::Red);
    view.greenGauge = &MakeGauge(root, "GreenGauge", ColorType::Green);
    view.blueGauge = &MakeGauge(root, "BlueGauge", ColorType::Blue);

    UIText& balls = MakeCounter(root, "BallRoot", "0");
    view.ballText = &balls;
    view.ballRoot = &balls.GetTransform().Parent()->GetGameObject();
    view.noLimitRoot = &MakeCounter(root, "NoLimitRoot", "\u221E").GetTransform().Parent()->GetGameObject();

    view.stageText = &MakeText(
        root, "Stage", {.anchor = {0, 1}, .pivot = {0, 1}, .position = {36, -52}, .size = {300, 70}},
        "STAGE 1", {.fontSize = 48, .color = INK, .align = engine::TextAlign::MiddleLeft, .bold = true});

    // Bottom right, below the blocks' homes and clear of the field's middle.
    engine::GameObject& adRoot = MakeChild(
        root, "AdRoot", {.anchor = {1, 0}, .pivot = {1, 0}, .position = {-24, 24}, .size = {400, 136}});
    view.adRoot = &adRoot;
    view.adButton = &MakeButton(adRoot, "AdButton", {.stretch = true},
                                {.faceColor = {1.0f, 0.80f, 0.30f, 1},
                                 .caption = "\u25B6 +1 BLOCK",
                                 .captionLook = {.fontSize = 46, .color = INK, .bold = true}})
                         .button;
  });
}

void RegisterOperateView() {
  // Invisible: the panel covers the screen and takes every touch that nothing above it takes.
  Register("OperateView", [](engine::GameObject& root) {
    auto& view = MakeViewRoot<OperateView>(root, OPERATE_VIEW_ORDER);
    engine::GameObject& panel = MakeChild(root, "InputPanel", {.stretch = true});
    panel.AddComponent<UIRaycast>();
    view.inputPanel = &panel.AddComponent<InputPanel>();
  });
}

// Where the finger shows the drag on the first stage: from the first block's home up under the
// launch point, in canvas units from the screen's centre.
constexpr engine::Vec2 TUTORIAL_FROM{-262, -656};
constexpr engine::Vec2 TUTORIAL_TO{-88, 44};

void RegisterTutorialView() {
  Register("TutorialView", [](engine::GameObject& root) {
    auto& view = MakeViewRoot<TutorialView>(root, TUTORIAL_VIEW_ORDER);
    view.start = &Rect(MakeChild(root, "Start", {.position = TUTORIAL_FROM, .size = {10, 10}}));
    view.goal = &Rect(MakeChild(root, "Goal", {.position = TUTORIAL_TO, .size = {10, 10}}));
    MakeText(root, "Hint", {.anchor = {0.5f, 0.5f}, .position = {0, 330}, .size = {900, 90}},
             "Drag the block under the falling balls!", {.fontSize = 44, .color = INK, .bold = true});
    // The finger's tip is its pivot, so the tip runs from mark to mark.
    engine::Image& finger =
        MakeImage(root, "Finger", {.pivot = {0.43f, 0.94f}, .position = TUTORIAL_FROM, .size = {180, 180}},
                  "Pictures/Finger");
    view.finger = &Rect(finger.GetGameObject());
  });
}

/// A row of goal chips, one per colour, each a ball of the goal's colour and a count; a row
/// centres the chips of the colours shown. Fills `roots` and `texts` by ColorType.
void MakeGoalRow(engine::GameObject& parent, const Place& place, float chipWidth, float fontSize,
                 std::array<engine::Ref<engine::GameObject>, 3>& roots,
                 std::array<engine::Ref<UIText>, 3>& texts) {
  engine::GameObject& row = MakeChild(parent, "Goals", place);
  row.AddComponent<engine::HorizontalLayoutGroup>().spacing = 40;
  const float h = place.size.y;
  for (ColorType c : {ColorType::Red, ColorType::Green, ColorType::Blue}) {
    const auto i = static_cast<std::size_t>(c);
    static constexpr const char* NAMES[] = {"Red", "Green", "Blue"};
    engine::GameObject& chip = MakeChild(row, NAMES[i], {.size = {chipWidth, h}});
    MakeImage(chip, "Ball", {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .size = {h * 0.8f, h * 0.8f}},
              "Pictures/Dot", ColorOf(c));
    texts[i] = &MakeText(chip, "Count",
                         {.anchor = {1, 0.5f}, .pivot = {1, 0.5f}, .size = {chipWidth - h * 0.8f - 12, h}},
                         "0", {.fontSize = fontSize, .align = engine::TextAlign::MiddleLeft, .bold = true});
    roots[i] = &chip;
  }
}

void RegisterStageIntroView() {
  // A card over a light veil: the stage's number large, its goals as coloured balls with their
  // targets, its ball limit below.
  Register("StageIntroView", [](engine::GameObject& root) {
    auto& view = MakeViewRoot<StageIntroView>(root, INTRO_VIEW_ORDER);
    FullScreenImage(root, "Veil", {0.05f, 0.07f, 0.12f, 0.30f});
    engine::GameObject& panel = MakeChild(root, "Panel", {.position = {0, 120}, .size = {860, 600}});
    MakeImage(panel, "Back", {.stretch = true}, "", PANEL);
    view.stageText = &MakeText(panel, "Stage", {.anchor = {0.5f, 0.78f}, .size = {800, 170}}, "STAGE 1",
                               {.fontSize = 130, .bold = true});
    MakeGoalRow(panel, {.anchor = {0.5f, 0.46f}, .size = {800, 120}}, 210, 96, view.goalRoot, view.goalText);
    view.ballText = &MakeText(panel, "Balls", {.anchor = {0.5f, 0.17f}, .size = {800, 90}}, "NO BALL LIMIT",
                              {.fontSize = 56, .color = SOFT_WHITE, .bold = true});
  });
}

void RegisterClearBannerView() {
  // "CLEAR!" across the upper field, in gold on a dark band, clear of the goals' gauges.
  Register("ClearBannerView", [](engine::GameObject& root) {
    auto& view = MakeViewRoot<ClearBannerView>(root, BANNER_VIEW_ORDER);
    engine::GameObject& band = MakeChild(root, "Banner", {.anchor = {0.5f, 0.62f}, .size = {1080, 300}});
    MakeImage(band, "Back", {.stretch = true}, "", PANEL);
    UIText& text = MakeText(band, "Clear", {.size = {1000, 300}}, "CLEAR!",
                            {.fontSize = 220, .color = CLEAR_GOLD, .bold = true});
    view.banner = &Rect(text.GetGameObject());
  });
}

void RegisterResultView() {
  Register("ResultView", [](engine::GameObject& root) {
    auto& view = MakeViewRoot<ResultView>(root, RESULT_VIEW_ORDER);
    // A dim veil over the field that also keeps touches off it.
    FullScreenImage(root, "Veil", {0.05f, 0.07f, 0.12f, 0.55f});
    engine::GameObject& panel = MakeChild(root, "Panel", {.position = {0, 60}, .size = {900, 900}});
    MakeImage(panel, "Back", {.stretch = true}, "", PANEL);

    // The outcome at the top, then the stars (a clear) or a word of comfort (a failure), then the
    // goals' counts, then the button.
    view.clearValue = &MakeText(panel, "Clear", {.anchor = {0.5f, 0.83f}, .size = {860, 220}}, "CLEAR!",
                                {.fontSize = 180, .color = CLEAR_GOLD, .bold = true});
    view.starsText = &MakeText(panel, "Stars", {.anchor = {0.5f, 0.61f}, .size = {860, 170}}, "",
                               {.fontSize = 150, .bold = true});
    view.failedValue = &MakeText(panel, "Failed", {.anchor = {0.5f, 0.83f}, .size = {860, 220}}, "FAILED",
                                 {.fontSize = 180, .color = FAILED_RED, .bold = true});
    MakeText(view.failedValue->GetGameObject(), "Line",
             {.anchor = {0.5f, 0}, .pivot = {0.5f, 1}, .position = {0, -40}, .size = {860, 80}},
             "Give it another try!", {.fontSize = 52, .color = SOFT_WHITE});
    MakeGoalRow(panel, {.anchor = {0.5f, 0.40f}, .size = {840, 100}}, 240, 72, view.goalRoot, view.goalText);

    view.nextButton =
        &MakeButton(panel, "Next", {.anchor = {0.5f, 0.14f}, .size = {560, 170}},
                    {.caption = "NEXT", .captionLook = {.fontSize = 72, .color = INK, .bold = true}})
             .button;
  });
}

}  // namespace

void RegisterStageViewTemplates() {
  RegisterGameView();
  RegisterOperateView();
  RegisterTutorialView();
  RegisterStageIntroView();
  RegisterClearBannerView();
  RegisterResultView();
}

}  // namespace content
