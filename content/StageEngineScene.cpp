// The play field: the three goals, the blocks and the stage's scene components.
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/Palette.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/MeshRenderer.h"
#include "game/stage/Game.h"
#include "game/stage/Goal.h"
#include "game/stage/GoalManager.h"
#include "game/stage/Operatable.h"
#include "game/stage/OperatableManager.h"
#include "game/stage/PlayField.h"

namespace content {

namespace {

// A goal is an open cup clearly bigger than a ball: width, height, depth in world units.
constexpr engine::Vec3 GOAL_SIZE{4.6f, 2.6f, 2.6f};
// The body follows the drawn cup's walls, in its unit space: floor and side walls make the
// solid receptacle; the back wall stands behind the play plane and never meets a ball.
constexpr float CUP_WALL = engine::MeshGeometry::CUP_WALL;
constexpr float CUP_FLOOR = engine::MeshGeometry::CUP_FLOOR;

// Blocks: matte grey bars the player obviously can grab. Each is a ramp that sends the balls it
// catches one way, the first to the right, the next to the left, and so on: where the player
// puts a block decides where its balls land.
constexpr engine::Vec3 BLOCK_SIZE{5.0f, 1.0f, 2.0f};
constexpr float BLOCK_TILT_DEGREES = 12.0f;

Goal& MakeGoal(const char* name, ColorType color) {
  engine::GameObject& g = engine::GameObject::Create(name);
  g.GetTransform().SetLocalScale(GOAL_SIZE);
  auto& collider = g.AddComponent<engine::CompoundCollider>();
  const float side = 0.5f - CUP_WALL / 2;
  collider.boxes = {
      {{0.5f, CUP_FLOOR / 2, 0.5f}, {0, -0.5f + CUP_FLOOR / 2, 0}, {}},  // floor
      {{CUP_WALL / 2, 0.5f, 0.5f}, {-side, 0, 0}, {}},                   // left wall
      {{CUP_WALL / 2, 0.5f, 0.5f}, {side, 0, 0}, {}},                    // right wall
  };
  collider.material = {.bounciness = 0.2f, .friction = 0.6f};
  auto& renderer = g.AddComponent<engine::MeshRenderer>();
  renderer.mesh = engine::MeshKind::Cup;
  renderer.material = MaterialOf(color);
  auto& goal = g.AddComponent<Goal>();
  goal.color = color;
  goal.splashColor = ColorOf(color);
  // Hidden until a stage shows the goals it needs.
  g.SetActive(false);
  return goal;
}

engine::GameObject& MakeBlock(int i, int layer) {
  engine::GameObject& g = engine::GameObject::Create("Operatable" + std::to_string(i));
  g.SetLayer(layer);
  g.GetTransform().SetLocalScale(BLOCK_SIZE);
  g.GetTransform().SetPosition(PlayField::Home(i));
  // A negative turn about z lowers the right end.
  const bool sendsRight = i % 2 == 0;
  g.GetTransform().SetRotation(
      engine::Quat::Euler(0, 0, sendsRight ? -BLOCK_TILT_DEGREES : BLOCK_TILT_DEGREES));
  auto& body = g.AddComponent<engine::Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  body.lockToPlaneZ = true;
  auto& collider = g.AddComponent<engine::BoxCollider>();
  collider.material = {.bounciness = 0.5f, .friction = 0.4f};
  auto& renderer = g.AddComponent<engine::MeshRenderer>();
  renderer.mesh = engine::MeshKind::Box;
  // A material of its own, since it lights up alone, with chevrons the way it sends the balls.
  auto material = std::make_shared<engine::Material>(*BlockMaterial());
  material->pattern = sendsRight ? engine::MeshPattern::ChevronsRight : engine::MeshPattern::ChevronsLeft;
  renderer.material = material;
  auto& operatable = g.AddComponent<Operatable>();
  operatable.render = &renderer;
  operatable.idleColor = material->color;
  operatable.litColor = BLOCK_LIT;
  g.SetActive(false);
  return g;
}

}  // namespace

void RegisterStageEngineScene() {
  engine::SceneManager::RegisterScene(STAGE_SCENE, [](engine::Scene&) {
    auto& goals = engine::GameObject::Create("GoalManager").AddComponent<GoalManager>();
    goals.red = &MakeGoal("GoalRed", ColorType::Red);
    goals.green = &MakeGoal("GoalGreen", ColorType::Green);
    goals.blue = &MakeGoal("GoalBlue", ColorType::Blue);

    int layer = engine::Physics::NameToLayer(PlayField::OPERATABLE_LAYER);
    if (layer < 0) {
      // The blocks still stand and bounce balls, but no press can pick them.
      engine::Engine::Current().ReportOnce("Stage: Failed to put the blocks on the physics layer '" +
                                           std::string(PlayField::OPERATABLE_LAYER) +
                                           "': no layer has that name, so they stay on layer 0.");
      layer = 0;
    }
    auto& blocks = engine::GameObject::Create("OperatableManager").AddComponent<OperatableManager>();
    for (int i = 0; i < PlayField::OPERATABLE_COUNT; ++i)
      blocks.operatableList.push_back(&MakeBlock(i, layer));

    engine::GameObject::Create("Game").AddComponent<Game>();
  });
}

}  // namespace content
