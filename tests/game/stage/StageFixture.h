// Fixture for the stage's play-field tests: an engine with real physics, the "Operatable" layer,
// a ball template and a ball manager with its pool.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/stage/Ball.h"
#include "game/stage/BallManager.h"
#include "game/stage/BallPool.h"
#include "game/stage/PlayField.h"
#include "tests/support/EngineFixture.h"

class StageFixture : public EngineFixture {
 protected:
  StageFixture() {
    engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
    operatableLayer =
        engine.GetSystem<engine::PhysicsSystem>()->Layers().Register(PlayField::OPERATABLE_LAYER);
  }

  static std::shared_ptr<engine::Material> MakeMaterial(std::string name) {
    auto m = std::make_shared<engine::Material>();
    m->name = std::move(name);
    return m;
  }

  /// A ball as content makes it: a 0.5 m sphere under gravity on the plane z = 0, a renderer
  /// unless `withRender` is false.
  static std::shared_ptr<engine::Template> BallTemplate(float liftTime = 10, bool withRender = true,
                                                        float bounciness = 0) {
    return engine::Template::Make<engine::Transform>("Ball", [=](engine::GameObject& root) {
      auto& body = root.AddComponent<engine::Rigidbody>();
      body.lockToPlaneZ = true;
      auto& collider = root.AddComponent<engine::SphereCollider>();
      collider.radius = 0.5f;
      collider.material.bounciness = bounciness;
      auto& ball = root.AddComponent<Ball>();
      ball.liftTime = liftTime;
      ball.ballRigidbody = &body;
      if (withRender) {
        auto& r = root.AddComponent<engine::MeshRenderer>();
        r.mesh = engine::MeshKind::Sphere;
        ball.render = &r;
      }
    });
  }

  /// The ball manager and its pool on one object, configured before their creation hooks run,
  /// as a scene builder would. The pool is not filled.
  BallManager& MakeManager(std::shared_ptr<engine::Template> ballTemplate,
                           std::vector<BallManager::ColorInfo> colors) {
    auto blueprint = engine::Template::Make<engine::Transform>("BallManager", [&](engine::GameObject& root) {
      auto& p = root.AddComponent<BallPool>();
      p.ballTemplate = ballTemplate;
      auto& m = root.AddComponent<BallManager>();
      m.pool = &p;
      m.colorInfoList = colors;
    });
    engine::GameObject& root = blueprint->Instantiate();
    manager = root.GetComponent<BallManager>();
    pool = root.GetComponent<BallPool>();
    return *manager;
  }

  /// A manager with the three colours, its pool filled with `poolSize` balls.
  BallManager& MakeFilledManager(int poolSize, float liftTime = 10, float bounciness = 0) {
    MakeManager(BallTemplate(liftTime, true, bounciness),
                {{ColorType::Red, red}, {ColorType::Green, green}, {ColorType::Blue, blue}});
    pool->StartTask(pool->InitTask(poolSize));
    Frames(poolSize / 30 + 1);
    return *manager;
  }

  int operatableLayer = -1;
  std::shared_ptr<engine::Material> red = MakeMaterial("Red");
  std::shared_ptr<engine::Material> green = MakeMaterial("Green");
  std::shared_ptr<engine::Material> blue = MakeMaterial("Blue");
  BallManager* manager = nullptr;
  BallPool* pool = nullptr;
};
