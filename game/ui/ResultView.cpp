/*
 * Fills the result screen from one attempt's play data. The verdict and stars are settled first,
 * since the texts, the star row and the button caption all follow from them. The goal counts are
 * read separately, from the current progress.
 */
#include "game/ui/ResultView.h"

#include <string>

#include "game/stage/StageRules.h"
#include "game/ui/ButtonAction.h"

namespace {
constexpr const char* EARNED = "<color=#FFD640>\u2605</color>";
constexpr const char* MISSED = "<color=#5C6475>\u2605</color>";
}  // namespace

void ResultView::Init(std::shared_ptr<StagePlayData> data, std::function<void()> onNext) {
  this->data = std::move(data);
  const StagePlayData& d = *this->data;
  // A recorded decision wins over the live counters, which may have moved on since.
  cleared_ = d.decided ? d.decided->cleared : d.IsClear();
  // Without a recorded decision, a clear earns one star and a failure none.
  stars_ = d.decided ? StageStars::For(*d.decided) : (cleared_ ? 1 : 0);
  clearValue->GetGameObject().SetActive(cleared_);
  failedValue->GetGameObject().SetActive(!cleared_);
  if (UIText* stars = starsText.Get()) {
    stars->GetGameObject().SetActive(cleared_);
    std::string text;
    for (int i = 0; i < StageStars::MAX; ++i) text += i < stars_ ? EARNED : MISSED;
    stars->SetText(text);
  }
  const Master::MasterStage& m = *d.masterStage;
  for (ColorType c : {ColorType::Red, ColorType::Green, ColorType::Blue}) {
    // The enum value indexes three-element arrays, so the colours must keep the values 0 to 2.
    const auto i = static_cast<std::size_t>(c);
    if (engine::GameObject* root = goalRoot[i].Get()) root->SetActive(StageRules::Plays(m, c));
    if (UIText* text = goalText[i].Get())
      text->SetText(std::to_string(StageRules::Progress(d, c).Value()) + "/" +
                    std::to_string(StageRules::Target(m, c)));
  }
  if (UIText* caption = nextButton->GetGameObject().GetComponentInChildren<UIText>(true))
    caption->SetText(cleared_ ? "NEXT" : "RETRY");
  nextButton->onClickAction =
      std::make_shared<ButtonAction>(std::move(onNext), ButtonSE::OK, ButtonAction::DEFAULT_INTERVAL);
}
