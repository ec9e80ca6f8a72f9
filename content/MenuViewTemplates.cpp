// Templates of the title, settings and popup views, laid out on the 1080x1920 reference canvas
// (a 540x960 window shows them at half size).
#include <string>

#include "content/Content.h"
#include "content/Palette.h"
#include "content/ViewParts.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/PopupView.h"
#include "game/ui/SettingsView.h"
#include "game/ui/Switch.h"
#include "game/ui/TitleView.h"
#include "game/ui/UIViewSortOrder.h"

namespace content {

namespace {

constexpr TextLook BODY{.fontSize = 52, .color = INK};
constexpr TextLook HEADING{.fontSize = 76, .color = INK, .bold = true};
constexpr engine::Rgba SWITCH_ON{0.55f, 0.85f, 0.45f, 1};

/// A round button with a white icon tinted in ink: small, for corners.
CustomButton& IconButton(engine::GameObject& parent, const std::string& name, const Place& place,
                         const std::string& icon, engine::Rgba face) {
  MadeButton made = MakeButton(parent, name, place, {.face = "Pictures/ButtonRound", .faceColor = face});
  // Centred a little above the middle, on the face above the lip.
  MakeImage(made.button.GetGameObject(), "Icon", {.position = {0, 5}, .size = place.size * 0.62f}, icon, INK);
  return made.button;
}

/// A full-screen veil behind a panel: it dims the screen and takes the taps that miss the panel.
void Veil(engine::GameObject& root) { FullScreenImage(root, "Veil", VEIL); }

}  // namespace

void RegisterMenuViewTemplates() {
  // The title over the falling demo balls: no backdrop of its own, so the field shows through.
  // The name in ink with its first letters in the ball colours, the play button big in the lower
  // third where the thumb rests, the stage select under it, settings in a corner, the version
  // small at the bottom edge.
  Register("TitleView", [](engine::GameObject& root) {
    auto& view = MakeViewRoot<TitleView>(root, static_cast<int>(UIViewSortOrder::TITLE_LAYER));
    const Place name{.anchor = {0.5f, 0.68f}, .size = {1040, 320}};
    // A pale copy just below the name lifts it off the balls behind.
    Place glow = name;
    glow.position = {5, -9};
    MakeText(root, "TitleShadow", glow, "tridrop",
             {.fontSize = 220, .color = {1, 1, 1, 0.75f}, .bold = true});
    MakeText(root, "Title", name,
             "<color=#D9342A>t</color><color=#3C9A2E>r</color><color=#2A4FCF>i</color>drop",
             {.fontSize = 220, .color = INK, .bold = true});
    view.playButton = &MakeButton(root, "PlayButton", {.anchor = {0.5f, 0.24f}, .size = {690, 230}},
                                  {.faceColor = BUTTON_MAIN,
                                   .caption = "PLAY",
                                   .captionLook = {.fontSize = 110, .color = INK, .bold = true}})
                           .button;
    // Below play, where the thumb still reaches, and clear of it and of the version.
    view.stagesButton = &MakeButton(root, "StagesButton", {.anchor = {0.5f, 0.1f}, .size = {470, 150}},
                                    {.faceColor = BUTTON_PLAIN,
                                     .caption = "STAGES",
                                     .captionLook = {.fontSize = 64, .color = INK, .bold = true}})
                             .button;
    view.settingsButton =
        &IconButton(root, "SettingsButton",
                    {.anchor = {1, 1}, .pivot = {1, 1}, .position = {-40, -48}, .size = {170, 170}},
                    "Pictures/IconSettings", PAPER);
    view.versionValue = &MakeText(
        root, "Version", {.anchor = {1, 0}, .pivot = {1, 0}, .position = {-36, 28}, .size = {480, 64}}, "ver",
        {.fontSize = 38, .color = INK.WithAlpha(0.75f), .align = engine::TextAlign::LowerRight});
  });

  // A paper panel over a veil: its heading, the sound switch, the licence and privacy buttons, a
  // close cross.
  Register("SettingsView", [](engine::GameObject& root) {
    auto& view = MakeViewRoot<SettingsView>(root, static_cast<int>(UIViewSortOrder::SETTINGS_LAYER));
    Veil(root);
    auto& panel = MakeChild(root, "Panel", {.size = {900, 1160}});
    FullScreenImage(panel, "Paper", PAPER);
    MakeText(panel, "Heading",
             {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -70}, .size = {700, 110}}, "Settings",
             HEADING);
    const TextLook caption{.fontSize = 60, .color = INK, .bold = true};
    // "Sound" and its switch in a row: a plain face that reads OFF, lit green under ON.
    MakeText(panel, "SoundLabel", {.anchor = {0.5f, 0.67f}, .position = {-165, 0}, .size = {330, 150}},
             "Sound", {.fontSize = 64, .color = INK, .align = engine::TextAlign::MiddleLeft, .bold = true});
    MadeButton sound =
        MakeButton(panel, "SoundSwitch", {.anchor = {0.5f, 0.67f}, .position = {165, 0}, .size = {300, 150}},
                   {.faceColor = BUTTON_PLAIN});
    auto& soundSwitch = sound.button.GetGameObject().AddComponent<Switch>();
    soundSwitch.button = &sound.button;
    auto& lit = MakeChild(sound.button.GetGameObject(), "On", {.stretch = true});
    MakeImage(lit, "Face", {.stretch = true}, "Pictures/Button", SWITCH_ON);
    MakeText(lit, "Caption", {.stretch = true}, "ON", caption);
    soundSwitch.onObject = &lit;
    soundSwitch.offObject =
        &MakeText(sound.button.GetGameObject(), "Off", {.stretch = true}, "OFF", caption).GetGameObject();
    view.soundSwitch = &soundSwitch;
    view.licenseButton =
        &MakeButton(panel, "LicenseButton", {.anchor = {0.5f, 0.42f}, .size = {660, 200}},
                    {.faceColor = BUTTON_PLAIN, .caption = "Licenses", .captionLook = caption})
             .button;
    view.privacyButton =
        &MakeButton(panel, "PrivacyButton", {.anchor = {0.5f, 0.17f}, .size = {660, 200}},
                    {.faceColor = BUTTON_PLAIN, .caption = "Privacy policy", .captionLook = caption})
             .button;
    view.closeButton = &IconButton(
        panel, "CloseButton", {.anchor = {1, 1}, .pivot = {1, 1}, .position = {-24, -24}, .size = {140, 140}},
        "Pictures/IconClose", BUTTON_PLAIN);
  });

  // A paper frame over a veil: the title at its top, the message in a scroll view, the buttons
  // in a row at its bottom; the frame's height switches between the small and large
  // modes, and everything in it keeps to its edges.
  Register("PopupView", [](engine::GameObject& root) {
    auto& view = MakeViewRoot<PopupView>(root, static_cast<int>(UIViewSortOrder::POPUP_LAYER));
    Veil(root);
    auto& frame = MakeChild(root, "Frame", {.size = {920, PopupView::SMALL_HEIGHT}});
    view.frameRt = &Rect(frame);
    FullScreenImage(frame, "Paper", PAPER);
    view.titleText = &MakeText(
        frame, "Title", {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -44}, .size = {840, 100}},
        "", HEADING);

    auto& scroll =
        MakeChild(frame, "Scroll", {.stretch = true, .left = 50, .bottom = 210, .right = 50, .top = 160});
    // The scroll view needs a touch target of its own to take drags between the lines.
    scroll.AddComponent<engine::Image>().color = engine::Rgba::Clear();
    auto& scrollRect = scroll.AddComponent<engine::ScrollRect>();
    auto& content = MakeChild(scroll, "Content", {.stretch = true});
    scrollRect.content = &Rect(content);
    view.scrollRect = &scrollRect;
    TextLook body = BODY;
    body.align = engine::TextAlign::UpperCenter;
    view.contentText = &MakeText(content, "Message", {.stretch = true}, "", body);

    // Cancel then OK, centred as a row: an OK-only popup shows its one button in the middle.
    auto& buttons = MakeChild(
        frame, "Buttons", {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, 44}, .size = {840, 130}});
    buttons.AddComponent<engine::HorizontalLayoutGroup>().spacing = 40;
    const TextLook caption{.fontSize = 56, .color = INK, .bold = true};
    view.noButton = &MakeButton(buttons, "CancelButton", {.size = {390, 130}},
                                {.faceColor = BUTTON_PLAIN, .caption = "Cancel", .captionLook = caption})
                         .button;
    view.okButton = &MakeButton(buttons, "OkButton", {.size = {390, 130}},
                                {.faceColor = BUTTON_MAIN, .caption = "OK", .captionLook = caption})
                         .button;
  });
}

}  // namespace content
