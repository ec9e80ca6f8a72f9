#include "game/stage/Goal.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/effect/Effect.h"
#include "game/effect/EffectFactory.h"
#include "game/sound/SoundManager.h"
#include "game/stage/Ball.h"
#include "game/stage/BallManager.h"
#include "game/stage/Game.h"
#include "game/stage/StagePlayData.h"
#include "game/stage/StageRules.h"

namespace {
constexpr std::string_view SPLASH_EFFECT = "EffSplash";
constexpr std::string_view WRONG_EFFECT = "EffWrong";
constexpr std::string_view WRONG_SOUND = "Wrong";

std::string_view SoundName(ColorType color) {
  switch (color) {
    case ColorType::Red:
      return "GoalRed";
    case ColorType::Green:
      return "GoalGreen";
    case ColorType::Blue:
      return "GoalBlue";
  }
  return {};  // an unknown colour plays nothing
}
}  // namespace

void Goal::OnContactBegin(const engine::Collision& collision) {
  Ball* ball = collision.gameObject ? collision.gameObject->GetComponent<Ball>() : nullptr;
  if (ball && StageRules::Scores(ball->ColorType(), color)) {
    BallManager::Instance()->BallPool().ReleaseDirect(*ball);
    if (Effect* effect = EffectFactory::Instance().Create<Effect>(SPLASH_EFFECT)) {
      effect->GetTransform().SetPosition(collision.point);
      // One splash template serves every goal; it bursts in this goal's colour.
      if (auto* ps = effect->GetGameObject().GetComponentInChildren<engine::ParticleSystem>(true)) {
        ps->settings.startColor = splashColor;
        ps->settings.endColor = splashColor.WithAlpha(0);
      }
      effect->Play();
    }
    AddProgress(ball->ColorType());
  } else if (ball) {
    // A ball of another colour bounces off with a puff and a sound of its own, not the
    // goal's chime, which would tell the player it counted.
    if (Effect* effect = EffectFactory::Instance().Create<Effect>(WRONG_EFFECT)) {
      // Before the goal's front (the camera looks along +z), so that its walls hide none of it.
      const engine::Transform& t = GetTransform();
      const float front = t.Position().z - t.LossyScale().z * 0.5f - 0.1f;
      effect->GetTransform().SetPosition({collision.point.x, collision.point.y, front});
      effect->Play();
    }
    SoundManager::Instance()->Play(WRONG_SOUND);
    return;
  }
  PlaySound();
}

void Goal::AddProgress(ColorType ct) {
  engine::Ref<Game> game = Game::Instance();
  if (!game || ct != color) return;
  StagePlayData* data = game->StagePlayData().get();
  if (!data) {
    // Logged rather than thrown, so that the goal still sounds.
    engine::Log::Error(Name() + ": Failed to credit a ball to the goal: Game holds no stage play data.");
    return;
  }
  StageRules::Credit(*data, ct);
}

void Goal::PlaySound() { SoundManager::Instance()->Play(SoundName(color)); }
