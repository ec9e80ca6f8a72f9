// Registers everything the editor would store: engine scenes, templates, start-up hooks.
#pragma once

#include <memory>

namespace engine {
class Engine;
class Template;
}  // namespace engine

namespace content {

/// Name of the boot scene, loaded first and never unloaded.
inline constexpr const char* BOOT_SCENE = "Boot";

/// The ball template the pool copies.
std::shared_ptr<engine::Template> BallTemplate();

/// Registers scenes, templates and the start-up hook on the running engine.
void RegisterAll(engine::Engine& engine);

/// Name of the play-field scene the game scene loads next to the boot scene.
inline constexpr const char* STAGE_SCENE = "Stage";

/// Balls read at a glance on a phone: about a thirtieth of the field's width.
inline constexpr float BALL_DIAMETER = 1.3f;
/// Seconds a launched ball stays in play at most. A fall through the whole field takes about 4 s;
/// a ball stuck at rest (on a block, in a cup of another colour) goes sooner, and the result of a
/// stage waits for it.
inline constexpr float BALL_LIFE_TIME = 6.0f;

/// The engine scenes (what an editor stores: objects and components) "Boot", "Stage" and
/// "Title", which the game's logical scenes (game/scene) load.
void RegisterBootEngineScene();
void RegisterStageEngineScene();
void RegisterTitleEngineScene();
void RegisterViewTemplates();
/// "GameView", "OperateView", "TutorialView", "ResultView".
void RegisterStageViewTemplates();
/// "TitleView", "SettingsView", "PopupView".
void RegisterMenuViewTemplates();
/// "StageSelectView", "TextPageView".
void RegisterPageViewTemplates();
/// "ToastView", "LoadingView".
void RegisterFacilityViewTemplates();
/// "GalleryView".
void RegisterGalleryTemplates();
void RegisterPlayTemplates();

}  // namespace content
