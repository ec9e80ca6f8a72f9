/*
 * Ties the stage display to one attempt's play data. Init sets the widgets up and subscribes them
 * to the counts, so later changes reach them without a call each frame. The subscriptions last
 * until the next Init or the view's destruction. UpdateAdButton reads the stored play data, so
 * Init must come first.
 */
#include "game/ui/GameView.h"

#include <string>

#include "game/stage/OperatableManager.h"
#include "game/ui/ButtonAction.h"

void GameView::Init(std::shared_ptr<::StagePlayData> data, engine::Transform& red, engine::Transform& green,
                    engine::Transform& blue) {
  stagePlayData = std::move(data);
  const Master::MasterStage& m = *stagePlayData->masterStage;
  redGauge->GetGameObject().SetActive(m.red > 0);
  greenGauge->GetGameObject().SetActive(m.green > 0);
  blueGauge->GetGameObject().SetActive(m.blue > 0);
  redGauge->Init(m.red, ColorType::Red, red);
  greenGauge->Init(m.green, ColorType::Green, green);
  blueGauge->Init(m.blue, ColorType::Blue, blue);

  // Drops the previous attempt's callbacks first, or its counts would go on writing to the same
  // gauges.
  DisposeSubscriptions();
  // Each subscription delivers the current value at once: the gauges animate from what they
  // show to the counts as they stand.
  subscriptions_.push_back(
      stagePlayData->redProgress.Subscribe([gauge = redGauge](int x) { gauge->SetValue(x); }));
  subscriptions_.push_back(
      stagePlayData->greenProgress.Subscribe([gauge = greenGauge](int x) { gauge->SetValue(x); }));
  subscriptions_.push_back(
      stagePlayData->blueProgress.Subscribe([gauge = blueGauge](int x) { gauge->SetValue(x); }));

  if (UIText* stage = stageText.Get()) stage->SetText("STAGE " + std::to_string(m.id));

  // Above 0 is a ball limit, below 0 means none, and 0 shows neither display. With a total of 10
  // and 3 launched, the text reads 7.
  const int total = m.totalBall;
  ballRoot->SetActive(total > 0);
  if (engine::GameObject* noLimit = noLimitRoot.Get()) noLimit->SetActive(total < 0);
  ballText->SetText(std::to_string(total));
  subscriptions_.push_back(stagePlayData->launchBallNum.Subscribe(
      [text = ballText, total](int x) { text->SetText(std::to_string(total - x)); }));

  UpdateAdButton();
}

void GameView::UpdateAdButton() {
  if (OperatableManager::Instance()->IsAvalable()) {
    adRoot->SetActive(true);
    // A new action each time takes the current callback and starts with no debounce left from an
    // earlier tap.
    adButton->onClickAction =
        std::make_shared<ButtonAction>(stagePlayData->OnPushAd, ButtonSE::OK, ButtonAction::DEFAULT_INTERVAL);
  } else {
    adRoot->SetActive(false);
  }
}

void GameView::PopGauges() {
  // Init left the gauges of colours without a target inactive, so they are skipped.
  for (const engine::Ref<Gauge>& gauge : {redGauge, greenGauge, blueGauge})
    if (gauge->GetGameObject().ActiveSelf()) gauge->Pop();
}

void GameView::DisposeSubscriptions() {
  for (engine::Disposable& d : subscriptions_) d.Dispose();
  subscriptions_.clear();
}

void GameView::OnDestroyed() { DisposeSubscriptions(); }
