// Fixture for contact tests on a real physics field: balls, a sound manager over a recording
// audio back end, an effect manager with the effects' templates, and Game holding a play data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/effect/Effect.h"
#include "game/effect/EffectManager.h"
#include "game/master/MasterStage.h"
#include "game/sound/SoundManager.h"
#include "game/stage/Game.h"
#include "game/stage/Goal.h"
#include "game/stage/Operatable.h"
#include "game/stage/StagePlayData.h"
#include "tests/game/stage/StageFixture.h"
#include "tests/support/RecordingAudioBackend.h"

/// The effects of the tests (the splash, a wrong ball's, a granted block's): count their plays.
class SplashEffect : public Effect {
 public:
  // The base version runs first so that the effect still plays as usual; the count comes on top.
  void Play() override {
    Effect::Play();
    ++plays;
  }
  int plays = 0;
};

class PlayFieldFixture : public StageFixture {
 protected:
  PlayFieldFixture() {
    engine.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<NeverBusyAudioBackend>(played)));
    engine::Template::Make<engine::Transform>("Sound", [](engine::GameObject& root) {
      auto& sound = root.AddComponent<SoundManager>();
      for (const char* name : {"Operatable", "GoalRed", "GoalGreen", "GoalBlue", "Pick", "Drop", "Wrong"}) {
        auto clip =
            std::make_shared<engine::AudioClip>(engine::AudioClip::FromSamples({1, 2, 3, 4}, 1, 44100, name));
        sound.audioClipContainerList.push_back({name, clip, 1});
      }
      for (int i = 0; i < 4; ++i) {
        auto& voice = engine::GameObject::Create("Voice", &root.GetTransform());
        sound.audioSourceList.emplace_back(voice.AddComponent<engine::AudioSource>());
      }
    })->Instantiate();
    engine::GameObject::Create("Effects").AddComponent<EffectManager>();
    for (const char* name : {"EffSplash", "EffWrong", "EffArrive"}) {
      engine::Resources::Register<engine::Template>(
          std::string("Effects/") + name,
          engine::Template::Make<engine::Transform>(
              name, [](engine::GameObject& root) { root.AddComponent<SplashEffect>(); }));
    }
    MakeFilledManager(10);

    stage = std::make_shared<Master::MasterStage>();
    stage->red = stage->green = stage->blue = 3;
    stage->totalBall = -1;
    playData = std::make_shared<StagePlayData>();
    playData->masterStage = stage;
    game = &engine::GameObject::Create("Game").AddComponent<Game>();
    game->SetStagePlayData(playData);
  }

  /// A static 6 x 1 x 2 goal block, top face at y + 0.5.
  static Goal& MakeGoal(ColorType color, engine::Vec3 at) {
    auto& g = engine::GameObject::Create("Goal");
    g.GetTransform().SetPosition(at);
    // No Rigidbody is added, which is what makes the goal static; the ball or block brings the
    // moving body to a contact.
    g.AddComponent<engine::BoxCollider>().size = {6, 1, 2};
    auto& goal = g.AddComponent<Goal>();
    goal.color = color;
    return goal;
  }

  /// A kinematic 4 x 1 x 1 obstacle on the layer "Operatable".
  engine::GameObject& MakeBlock(engine::Vec3 at) {
    auto& g = engine::GameObject::Create("Block");
    g.SetLayer(operatableLayer);
    g.GetTransform().SetPosition(at);
    // Being kinematic keeps the block where a test puts it: neither gravity nor a ball landing on
    // it moves it.
    g.AddComponent<engine::Rigidbody>().isKinematic = true;
    g.AddComponent<engine::BoxCollider>().size = {4, 1, 1};
    g.AddComponent<Operatable>();
    return g;
  }

  int Played(const std::string& name) const {
    int n = 0;
    // The comparison gives 0 or 1, so n counts exact name matches.
    for (const auto& p : played) n += p == name;
    return n;
  }

  /// The effects of that name made so far.
  std::vector<SplashEffect*> Effects(const std::string& name) const {
    std::vector<SplashEffect*> out;
    for (const auto& c : EffectManager::Instance()->EffectList())
      if (auto* s = dynamic_cast<SplashEffect*>(c.effect.Get()); s && c.effectName == name) out.push_back(s);
    return out;
  }
  std::vector<SplashEffect*> Splashes() const { return Effects("EffSplash"); }

  std::vector<std::string> played;
  std::shared_ptr<Master::MasterStage> stage;
  std::shared_ptr<StagePlayData> playData;
  Game* game = nullptr;
};
