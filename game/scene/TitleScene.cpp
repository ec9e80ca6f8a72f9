#include "game/scene/TitleScene.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "game/master/MasterManager.h"
#include "game/save/ProgressStore.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameSceneManager.h"
#include "game/scene/SceneLoader.h"
#include "game/sound/SoundManager.h"
#include "game/stage/BallManager.h"
#include "game/stage/StageProgress.h"
#include "game/ui/SettingsView.h"
#include "game/ui/StageSelectView.h"
#include "game/ui/TextPageView.h"
#include "game/ui/TextWrap.h"
#include "game/ui/TitleView.h"
#include "game/ui/UIViewManager.h"

const char* const TitleScene::PRIVACY_TEXT =
    "tridrop keeps your progress and your settings on this device only (in a browser, in the "
    "browser's storage for the game's page). It collects nothing about you and sends nothing "
    "anywhere.\n"
    "\n"
    "The advertisements on the desktop and in the browser are simulated by the game itself: "
    "they load nothing and reach no network.";

namespace {

/// The notices file is tens of kilobytes; a limit keeps a wrong file from filling memory.
constexpr std::size_t MAX_NOTICES_BYTES = 1u << 20;
/// The notices' prose is wrapped at 70 to 88 characters: a line of 60 or more goes on in the next.
constexpr std::size_t NOTICES_WRAPPED_FROM = 60;

bool Shown(const UIView* view) { return view && view->canvasGroup && view->canvasGroup->alpha > 0; }

std::vector<int> PlayOrder() { return StageProgress::PlayOrder(Master::MasterManager::Instance().Stage()); }

}  // namespace

engine::Task TitleScene::OnBeforeEnter() {
  // The demo balls must leave play below the field or at the end of their life also on the
  // first visit, before any stage has switched the sweep on; else they pile up for as long as
  // the title is shown.
  BallManager::Instance()->Activate(true);
  const ProgressRecord& progress = ProgressStore::Instance().Record();
  if (engine::Ref<SoundManager> sound = SoundManager::Instance()) sound->SetMute(!progress.sound);
  engine::AsyncOperation load =
      engine::SceneManager::LoadSceneAsync(TITLE_SCENE, engine::LoadSceneMode::Additive);
  UIViewManager& views = UIViewManager::Instance();
  titleView = views.AddView<TitleView>("TitleView", true);
  // The views go with this scene, so their buttons may call it.
  titleView->Init(&TitleScene::PushPlay, [this] { PushSettings(); });
  titleView->InitStages([this] { PushStages(); });

  stageSelectView_ = views.AddView<StageSelectView>("StageSelectView", true);
  if (StageSelectView* select = stageSelectView_.Get())
    select->Init(StageProgress::Entries(PlayOrder(), progress), &TitleScene::PlayStage);
  settingsView_ = views.AddView<SettingsView>("SettingsView", true);
  if (SettingsView* settings = settingsView_.Get()) {
    settings->Init([this] { ShowLicenses(); }, [this] { ShowPrivacy(); });
    settings->InitSound(progress.sound, &TitleScene::SetSound);
  }
  textPageView_ = views.AddView<TextPageView>("TextPageView", true);
  while (!load.IsDone()) co_await engine::NextFrame();
}

engine::Task TitleScene::OnExit() {
  BallManager::Instance()->KillAll();
  co_return;
}

engine::Task TitleScene::OnAfterExit() { co_await SceneLoader::UnloadAsync(TITLE_SCENE); }

void TitleScene::PushPlay() {
  PlayStage(StageProgress::ContinueAt(PlayOrder(), ProgressStore::Instance().Record()));
}

void TitleScene::PlayStage(int stageId) {
  GameSceneManager::Instance()->ChangeScene(std::make_shared<GameScene>(stageId));
}

void TitleScene::PushSettings() {
  if (SettingsView* settings = settingsView_.Get()) settings->Open();
}

void TitleScene::PushStages() {
  if (StageSelectView* select = stageSelectView_.Get()) select->Open();
}

bool TitleScene::CloseTopView() {
  // Topmost first, as they are drawn: a page opened from the settings, the settings, the select.
  if (TextPageView* page = textPageView_.Get(); Shown(page)) {
    page->Close();
  } else if (SettingsView* settings = settingsView_.Get(); Shown(settings)) {
    settings->Show(false);
  } else if (StageSelectView* select = stageSelectView_.Get(); Shown(select)) {
    select->Close();
  } else {
    return false;
  }
  return true;
}

void TitleScene::ShowLicenses() {
  TextPageView* page = textPageView_.Get();
  if (!page) return;
  const std::string path = engine::Resources::AssetPath(NOTICES_PATH);
  std::string text;
  try {
    text = engine::ReadFile(path, MAX_NOTICES_BYTES);
  } catch (const std::exception& e) {
    // The page says so too: a button that opens nothing would read as broken.
    engine::Log::Error(e.what());
    text =
        "The notices could not be read.\n\nThey are in the file THIRD-PARTY-NOTICES that comes with the "
        "game.";
  }
  page->Open("Licenses", TextWrap::Reflow(text, NOTICES_WRAPPED_FROM));
}

void TitleScene::ShowPrivacy() {
  if (TextPageView* page = textPageView_.Get()) page->Open("Privacy", PRIVACY_TEXT);
}

void TitleScene::SetSound(bool on) {
  ProgressStore::Instance().SetSound(on);
  if (engine::Ref<SoundManager> sound = SoundManager::Instance()) {
    sound->SetMute(!on);
    // The switch's own click came while the sound was still off: this one says it is on.
    if (on) sound->Play("Decide");
  }
}
