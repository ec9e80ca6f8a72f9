#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Prefetch.h"
#include "engine/physics/BodySlots.h"
#include "engine/physics/PairSet.h"
#include "engine/physics/PhysicsAllocator.h"

namespace engine {

namespace {

// Bullet filter groups by motion type. Bullet's own defaults put static and kinematic bodies in
// one group that never pairs with itself, so a dragged block would never touch a static goal.
// Static-static pairs stay out: they never move apart and would only cost broadphase time.
// Casts carry GROUP_QUERY, which every body's mask admits.
constexpr int GROUP_DYNAMIC = 1;
constexpr int GROUP_STATIC = 2;
constexpr int GROUP_KINEMATIC = 4;
constexpr int GROUP_QUERY = 8;
constexpr int MASK_DYNAMIC = GROUP_DYNAMIC | GROUP_STATIC | GROUP_KINEMATIC | GROUP_QUERY;
constexpr int MASK_KINEMATIC = GROUP_DYNAMIC | GROUP_STATIC | GROUP_KINEMATIC | GROUP_QUERY;
constexpr int MASK_STATIC = GROUP_DYNAMIC | GROUP_KINEMATIC | GROUP_QUERY;
constexpr int MASK_BODIES = GROUP_DYNAMIC | GROUP_STATIC | GROUP_KINEMATIC;

// Hysteresis: a pair starts touching when a manifold point is within ENTER (metres) or the
// solver pushed on it, and keeps touching while a point stays within STAY. With one threshold
// at 0 a resting ball flickers and reports several begins per bounce. The pushed test matters
// because Bullet bounces a ball off a speculative point a few millimetres short of the surface.
constexpr float CONTACT_ENTER_DISTANCE = 0.001f;
constexpr float CONTACT_STAY_DISTANCE = 0.02f;

// Bullet's default box margin is 0.04 m inside the extents; thinner boxes need a smaller one.
constexpr float BOX_MARGIN = 0.04f;

enum class Motion { Static, Kinematic, Dynamic };

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quat q) {
  Quat n = q.Normalized();
  return {n.x, n.y, n.z, n.w};
}
Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform ToBt(Vec3 position, Quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsPositive(Vec3 v) { return v.x > 0 && v.y > 0 && v.z > 0 && IsFinite(v); }

// Every error the world throws is worded here: "Failed to <operation>: <why>." A body is named
// by the user id its caller gave it ("body 77"); an id that names no body, by its slot.
[[noreturn]] void Fail(const std::string& operation, const std::string& why) {
  throw std::invalid_argument("Failed to " + operation + ": " + why + ".");
}
[[noreturn]] void FailBody(const std::string& operation, uint64_t userId, const std::string& why) {
  Fail(operation + " body " + std::to_string(userId), why);
}

std::unique_ptr<btBoxShape> MakeBox(Vec3 halfExtents) {
  auto box = std::make_unique<btBoxShape>(ToBt(halfExtents));
  // Only when needed: setMargin recomputes the inner extents, which may round differently.
  float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
  if (smallest * 0.5f < BOX_MARGIN) box->setMargin(smallest * 0.5f);
  return box;
}

// Wakes the dynamic bodies whose boxes overlap a region (a teleported body's old and new place).
struct WakeCallback : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!object->isStaticOrKinematicObject()) {
      object->activate(true);
    }
    return true;
  }
};

}  // namespace

struct PhysicsWorld::Impl {
  struct Body {
    // What every step reads of a body first, on one cache line: a step reads a hundred of them.
    uint32_t generation = 1;
    bool alive = false;
    bool enabled = false;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btDefaultMotionState> motionState;
    bool kinematic = false;
    bool useGravity = true;
    bool lockToPlaneZ = false;
    ShapeType shapeType = ShapeType::Sphere;
    float mass = 0;
    int layer = 0;
    uint64_t userId = 0;
    // Contact identity: fresh on add and on each enable, so a re-enabled body starts new pairs.
    uint32_t serial = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btBoxShape>> children;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;

    Motion MotionType() const {
      if (kinematic) return Motion::Kinematic;
      return mass > 0 ? Motion::Dynamic : Motion::Static;
    }
  };

  struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    const Impl* impl;
    uint32_t layerMask;
    RayCallback(const Impl* i, uint32_t mask, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), impl(i), layerMask(mask) {
      m_collisionFilterGroup = GROUP_QUERY;
      m_collisionFilterMask = MASK_BODIES;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return ClosestRayResultCallback::needsCollision(proxy) && impl->OnLayer(proxy, layerMask);
    }
  };

  struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const Impl* impl;
    uint32_t layerMask;
    SweepCallback(const Impl* i, uint32_t mask, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), impl(i), layerMask(mask) {
      m_collisionFilterGroup = GROUP_QUERY;
      m_collisionFilterMask = MASK_BODIES;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return ClosestConvexResultCallback::needsCollision(proxy) && impl->OnLayer(proxy, layerMask);
    }
  };

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  BodySlots<Body> bodies;
  uint32_t nextSerial = 1;

  // Contact diff buffers, reused every step so a steady step allocates nothing.
  PairSet touching;  // pairs touching after the last step
  PairSet nextTouching;
  std::vector<ContactBegin> begins;

  // Room for the busiest step up front (a pile of balls landing in cups at once), so that a
  // new record of contacts in one step does not allocate in the middle of play.
  static constexpr std::size_t BEGINS_RESERVED = 512;

  Impl() {
    world.setGravity(btVector3(0, -9.81f, 0));
    begins.reserve(BEGINS_RESERVED);
  }

  ~Impl() {
    // The world's destructor walks its objects, so they must leave it while they still exist.
    for (Body& body : bodies) {
      if (body.alive && body.enabled) {
        world.removeRigidBody(body.rigid.get());
      }
      body.rigid.reset();  // before the shapes and motion state it points at
    }
  }

  Body& Get(BodyId id, const char* operation) {
    Body* body = bodies.Find(id);
    if (!body) {
      Fail(std::string(operation) + " a body",
           "id #" + std::to_string(id.index) + " names no body (null or removed)");
    }
    return *body;
  }

  const Body* Find(BodyId id) const { return bodies.Find(id); }

  bool OnLayer(const btBroadphaseProxy* proxy, uint32_t layerMask) const {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return (layerMask >> bodies[static_cast<uint32_t>(object->getUserIndex())].layer) & 1u;
  }

  BodyId IdOf(const btCollisionObject* object) const {
    return bodies.IdAt(static_cast<uint32_t>(object->getUserIndex()));
  }

  static int Group(Motion motion) {
    switch (motion) {
      case Motion::Dynamic:
        return GROUP_DYNAMIC;
      case Motion::Kinematic:
        return GROUP_KINEMATIC;
      case Motion::Static:
        break;
    }
    return GROUP_STATIC;
  }

  static int Mask(Motion motion) {
    switch (motion) {
      case Motion::Dynamic:
        return MASK_DYNAMIC;
      case Motion::Kinematic:
        return MASK_KINEMATIC;
      case Motion::Static:
        break;
    }
    return MASK_STATIC;
  }

  void Enter(Body& body) {
    body.serial = nextSerial++;
    body.rigid->setUserIndex2(static_cast<int>(body.serial));
    Motion motion = body.MotionType();
    world.addRigidBody(body.rigid.get(), Group(motion), Mask(motion));
  }

  void Leave(Body& body) { world.removeRigidBody(body.rigid.get()); }

  // Re-adds a body so Bullet picks up a new motion type and filter group; keeps its contacts.
  template <typename Change>
  void Reconfigure(Body& body, Change change) {
    Motion before = body.MotionType();
    if (body.enabled) {
      world.removeRigidBody(body.rigid.get());
    }
    change();
    ConfigureMotion(body, before);
    if (body.enabled) {
      Motion motion = body.MotionType();
      world.addRigidBody(body.rigid.get(), Group(motion), Mask(motion));
    }
  }

  // Applies the body's motion type, mass, gravity and plane lock to its Bullet body (not in the
  // world). `before` is the previous motion type: switching types starts the body at rest.
  void ConfigureMotion(Body& body, Motion before) {
    btRigidBody& rigid = *body.rigid;
    btTransform pose = CurrentTransform(body);
    Motion motion = body.MotionType();
    int flags = rigid.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (motion == Motion::Dynamic) {
      btVector3 inertia(0, 0, 0);
      body.shape->calculateLocalInertia(body.mass, inertia);
      rigid.setCollisionFlags(flags);
      rigid.setMotionState(nullptr);
      body.motionState.reset();
      rigid.setMassProps(body.mass, inertia);
      rigid.forceActivationState(ACTIVE_TAG);
      rigid.setDeactivationTime(0);
    } else {
      rigid.setMassProps(0, btVector3(0, 0, 0));
      flags |= btCollisionObject::CF_STATIC_OBJECT;
      if (motion == Motion::Kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (!body.motionState) {
          body.motionState = std::make_unique<btDefaultMotionState>(pose);
        }
        body.motionState->setWorldTransform(pose);
        rigid.setMotionState(body.motionState.get());
        // Kinematic bodies must never sleep, or they stop pushing and stop making contacts.
        rigid.forceActivationState(DISABLE_DEACTIVATION);
      } else {
        rigid.setMotionState(nullptr);
        body.motionState.reset();
        rigid.forceActivationState(ACTIVE_TAG);
      }
      rigid.setCollisionFlags(flags);
    }
    if (motion != before || motion != Motion::Dynamic) {
      rigid.setLinearVelocity(btVector3(0, 0, 0));
      rigid.setAngularVelocity(btVector3(0, 0, 0));
    }
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    rigid.setInterpolationLinearVelocity(rigid.getLinearVelocity());
    rigid.setInterpolationAngularVelocity(rigid.getAngularVelocity());
    ApplyPlaneLock(body);
    rigid.updateInertiaTensor();
    ApplyGravity(body);
  }

  void ApplyGravity(Body& body) {
    btRigidBody& rigid = *body.rigid;
    if (body.useGravity) {
      rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      rigid.setGravity(world.getGravity());
    } else {
      rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      rigid.setGravity(btVector3(0, 0, 0));
    }
  }

  void ApplyPlaneLock(Body& body) {
    btRigidBody& rigid = *body.rigid;
    btVector3 linear = body.lockToPlaneZ ? btVector3(1, 1, 0) : btVector3(1, 1, 1);
    btVector3 angular = body.lockToPlaneZ ? btVector3(0, 0, 1) : btVector3(1, 1, 1);
    rigid.setLinearFactor(linear);
    rigid.setAngularFactor(angular);
    rigid.setLinearVelocity(rigid.getLinearVelocity() * linear);
    rigid.setAngularVelocity(rigid.getAngularVelocity() * angular);
  }

  static btTransform CurrentTransform(const Body& body) {
    if (body.motionState) {
      btTransform t;
      body.motionState->getWorldTransform(t);
      return t;
    }
    return body.rigid->getWorldTransform();
  }

  static Pose PoseOf(const Body& body) {
    // A moving body's own transform is read where it lies: every step reads each ball's.
    if (body.motionState) return ToPose(CurrentTransform(body));
    return ToPose(body.rigid->getWorldTransform());
  }
  static Pose ToPose(const btTransform& t) { return Pose{FromBt(t.getOrigin()), FromBt(t.getRotation())}; }

  void Wake(const Body& body, const btTransform& at) {
    btVector3 lo, hi;
    body.shape->getAabb(at, lo, hi);
    WakeCallback wake;
    broadphase.aabbTest(lo, hi, wake);
  }

  std::unique_ptr<btCollisionShape> MakeShape(Body& body, const BodyDesc& desc) {
    const ShapeDesc& shape = desc.shape;
    auto fail = [&](const std::string& why) { FailBody("add", desc.userId, why); };
    switch (shape.type) {
      case ShapeType::Sphere:
        if (!(shape.radius > 0) || !std::isfinite(shape.radius)) {
          fail("sphere radius must be > 0 (got " + std::to_string(shape.radius) + ")");
        }
        return std::make_unique<btSphereShape>(shape.radius);
      case ShapeType::Box:
        if (!IsPositive(shape.halfExtents)) fail("box half extents must all be > 0");
        return MakeBox(shape.halfExtents);
      case ShapeType::Compound: {
        if (shape.boxes.empty()) fail("a compound shape needs at least one box");
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(shape.boxes.size()));
        for (const CompoundBox& box : shape.boxes) {
          if (!IsPositive(box.halfExtents) || !IsFinite(box.position)) {
            fail("each compound box needs half extents > 0 and a finite position");
          }
          body.children.push_back(MakeBox(box.halfExtents));
          compound->addChildShape(ToBt(box.position, box.rotation), body.children.back().get());
        }
        return compound;
      }
      case ShapeType::TriangleMesh: {
        if (desc.mass > 0 && !desc.kinematic) {
          fail("a triangle mesh body must be static (mass 0) or kinematic");
        }
        if (shape.vertices.empty() || shape.indices.empty() || shape.indices.size() % 3 != 0) {
          fail("a triangle mesh needs vertices and three indices per triangle");
        }
        for (Vec3 v : shape.vertices) {
          if (!IsFinite(v)) fail("triangle mesh vertices must be finite");
        }
        for (uint32_t index : shape.indices) {
          if (index >= shape.vertices.size()) {
            fail("triangle mesh index " + std::to_string(index) + " is past the " +
                 std::to_string(shape.vertices.size()) + " vertices");
          }
        }
        for (Vec3 v : shape.vertices) {
          body.meshVertices.insert(body.meshVertices.end(), {v.x, v.y, v.z});
        }
        body.meshIndices.assign(shape.indices.begin(), shape.indices.end());
        body.meshArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(body.meshIndices.size() / 3), body.meshIndices.data(),
            static_cast<int>(3 * sizeof(int)), static_cast<int>(shape.vertices.size()),
            body.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
        return std::make_unique<btBvhTriangleMeshShape>(body.meshArray.get(), true);
      }
    }
    FailBody("add", desc.userId, "unknown shape type");
  }

  void CheckMaterial(float restitution, float friction, const char* operation, uint64_t userId) {
    if (!(restitution >= 0) || !std::isfinite(restitution) || !(friction >= 0) || !std::isfinite(friction)) {
      FailBody(operation, userId, "restitution and friction must be finite and >= 0");
    }
  }

  void CheckDamping(float linear, float angular, const char* operation, uint64_t userId) {
    if (!(linear >= 0 && linear <= 1) || !(angular >= 0 && angular <= 1)) {
      FailBody(operation, userId, "damping must be within 0..1");
    }
  }

  void CheckLayer(int layer, const char* operation, uint64_t userId) {
    if (layer < 0 || layer >= PhysicsLayers::MAX_LAYERS) {
      FailBody(operation, userId, "layer " + std::to_string(layer) + " is outside 0..31");
    }
  }

  void CheckMass(float mass, const Body& body, const char* operation) {
    if (!(mass >= 0) || !std::isfinite(mass))
      FailBody(operation, body.userId, "mass must be finite and >= 0");
  }

  void DiffContacts() {
    begins.clear();
    const int manifolds = dispatcher.getNumManifolds();
    nextTouching.Reset(static_cast<std::size_t>(manifolds));
    // Manifold order is Bullet's own and repeats exactly in a fresh world, so begins come out
    // in a deterministic order without sorting. A compound body has one manifold per child
    // box against the same other body: the pair set merges them.
    for (int i = 0; i < manifolds; ++i) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
      const int points = manifold->getNumContacts();
      if (points == 0) continue;
      auto serial0 = static_cast<uint32_t>(manifold->getBody0()->getUserIndex2());
      auto serial1 = static_cast<uint32_t>(manifold->getBody1()->getUserIndex2());
      bool swapped = serial0 > serial1;
      uint64_t key = PairSet::Key(serial0, serial1);
      bool was = touching.Contains(key);
      bool inContact = false;
      for (int j = 0; j < points && !inContact; ++j) {
        const btManifoldPoint& point = manifold->getContactPoint(j);
        inContact = was ? point.getDistance() <= CONTACT_STAY_DISTANCE
                        : point.getDistance() <= CONTACT_ENTER_DISTANCE || point.getAppliedImpulse() > 0;
      }
      if (!inContact || !nextTouching.Insert(key) || was) continue;
      EmitBegin(*manifold, swapped);
    }
    touching.Swap(nextTouching);
  }

  void EmitBegin(const btPersistentManifold& manifold, bool swapped) {
    int deepest = 0;
    for (int j = 1; j < manifold.getNumContacts(); ++j) {
      if (manifold.getContactPoint(j).getDistance() < manifold.getContactPoint(deepest).getDistance()) {
        deepest = j;
      }
    }
    const btManifoldPoint& point = manifold.getContactPoint(deepest);
    const btCollisionObject* a = manifold.getBody0();
    const btCollisionObject* b = manifold.getBody1();
    ContactBegin begin;
    begin.pointOnA = FromBt(point.getPositionWorldOnA());
    begin.pointOnB = FromBt(point.getPositionWorldOnB());
    begin.normalOnB = FromBt(point.m_normalWorldOnB);
    if (swapped) {
      std::swap(a, b);
      std::swap(begin.pointOnA, begin.pointOnB);
      begin.normalOnB = -begin.normalOnB;
    }
    begin.bodyA = IdOf(a);
    begin.bodyB = IdOf(b);
    begin.userIdA = bodies[begin.bodyA.index].userId;
    begin.userIdB = bodies[begin.bodyB.index].userId;
    begins.push_back(begin);
  }

  std::optional<CastHit> MakeHit(const btCollisionObject* object, const btVector3& point, btVector3 normal,
                                 float fraction, float maxDistance) const {
    CastHit hit;
    hit.body = IdOf(object);
    hit.userId = bodies[hit.body.index].userId;
    hit.point = FromBt(point);
    if (normal.length2() > 0) normal.normalize();
    hit.normal = FromBt(normal);
    hit.distance = fraction * maxDistance;
    return hit;
  }
};

PhysicsWorld::PhysicsWorld() {
  // Before the world's own Bullet objects exist, so they live on the recycled memory too.
  PhysicsAllocator::Install();
  impl = std::make_unique<Impl>();
}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vec3 gravity) {
  if (!IsFinite(gravity)) {
    Fail("set gravity", "it must be finite");
  }
  impl->world.setGravity(ToBt(gravity));
  // Bullet's own update skips sleeping bodies, which would wake up under the old gravity.
  for (Impl::Body& body : impl->bodies) {
    if (!body.alive) continue;
    impl->ApplyGravity(body);
    if (body.enabled && body.useGravity && body.MotionType() == Motion::Dynamic) {
      body.rigid->activate(true);
    }
  }
}

Vec3 PhysicsWorld::Gravity() const { return FromBt(impl->world.getGravity()); }

BodyId PhysicsWorld::AddBody(const BodyDesc& desc) {
  auto fail = [&](const std::string& why) { FailBody("add", desc.userId, why); };
  if (!(desc.mass >= 0) || !std::isfinite(desc.mass)) fail("mass must be finite and >= 0");
  if (!IsFinite(desc.position)) fail("position must be finite");
  impl->CheckLayer(desc.layer, "add", desc.userId);
  impl->CheckMaterial(desc.restitution, desc.friction, "add", desc.userId);
  impl->CheckDamping(desc.linearDamping, desc.angularDamping, "add", desc.userId);

  // Build everything before taking a slot, so a throw leaves the world untouched.
  Impl::Body body;
  body.shape = impl->MakeShape(body, desc);
  body.shapeType = desc.shape.type;
  body.kinematic = desc.kinematic;
  body.useGravity = desc.useGravity;
  body.lockToPlaneZ = desc.lockToPlaneZ;
  body.mass = desc.mass;
  body.layer = desc.layer;
  body.userId = desc.userId;
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, body.shape.get());
  info.m_startWorldTransform = ToBt(desc.position, desc.rotation);
  info.m_restitution = desc.restitution;
  info.m_friction = desc.friction;
  info.m_linearDamping = desc.linearDamping;
  info.m_angularDamping = desc.angularDamping;
  body.rigid = std::make_unique<btRigidBody>(info);
  impl->ConfigureMotion(body, body.MotionType());

  const BodyId id = impl->bodies.Place(std::move(body));
  Impl::Body& placed = impl->bodies[id.index];
  placed.enabled = desc.enabled;
  placed.rigid->setUserIndex(static_cast<int>(id.index));
  if (placed.enabled) impl->Enter(placed);
  return id;
}

void PhysicsWorld::RemoveBody(BodyId id) {
  Impl::Body& body = impl->Get(id, "remove");
  if (body.enabled) impl->Leave(body);
  body.rigid.reset();  // before the shapes and motion state it points at
  impl->bodies.Free(id);
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl->Find(id) != nullptr; }

std::size_t PhysicsWorld::BodyCount() const { return impl->bodies.Count(); }

bool PhysicsWorld::IsEnabled(BodyId id) const {
  const Impl::Body* body = impl->Find(id);
  return body && body->enabled;
}

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
  Impl::Body& body = impl->Get(id, "enable or disable");
  if (body.enabled == enabled) return;
  body.enabled = enabled;
  if (!enabled) {
    impl->Leave(body);
    return;
  }
  // SetPose on a disabled kinematic body already reset its interpolation transform, so it
  // does not fly to its new place with a made-up velocity on the next step.
  if (body.MotionType() == Motion::Dynamic) body.rigid->activate(true);
  impl->Enter(body);
}

void PhysicsWorld::SetPose(BodyId id, Vec3 position, Quat rotation) {
  Impl::Body& body = impl->Get(id, "set the pose of");
  if (!IsFinite(position)) {
    FailBody("set the pose of", body.userId, "position must be finite");
  }
  btRigidBody& rigid = *body.rigid;
  btTransform pose = ToBt(position, rotation);
  if (body.MotionType() == Motion::Kinematic) {
    body.motionState->setWorldTransform(pose);
    // The interpolation transform keeps the last step's pose, so the next step still derives
    // the velocity of this move; the world transform moves now so casts see the new place.
    rigid.setWorldTransform(pose);
    if (!body.enabled) rigid.setInterpolationWorldTransform(pose);
  } else {
    btTransform before = rigid.getWorldTransform();
    rigid.setCenterOfMassTransform(pose);
    if (body.enabled) {
      impl->Wake(body, before);
      impl->Wake(body, pose);
      if (body.MotionType() == Motion::Dynamic) rigid.activate(true);
    }
  }
  if (body.enabled) impl->world.updateSingleAabb(&rigid);
}

Pose PhysicsWorld::GetPose(BodyId id) const { return Impl::PoseOf(impl->Get(id, "get the pose of")); }

void PhysicsWorld::PrefetchPose(BodyId id) const {
  if (id.index >= impl->bodies.SlotCount()) return;
  if (const btRigidBody* rigid = impl->bodies[id.index].rigid.get())
    Prefetch(&rigid->getWorldTransform(), sizeof(btTransform) + 63);  // it may straddle two lines
}

bool PhysicsWorld::GetPoseIfEnabled(BodyId id, Pose& pose) const {
  const Impl::Body* body = impl->Find(id);
  if (!body || !body->enabled) return false;
  pose = Impl::PoseOf(*body);
  return true;
}

void PhysicsWorld::SetLinearVelocity(BodyId id, Vec3 velocity) {
  Impl::Body& body = impl->Get(id, "set the velocity of");
  if (body.MotionType() != Motion::Dynamic) return;
  body.rigid->setLinearVelocity(ToBt(velocity) * body.rigid->getLinearFactor());
  body.rigid->activate(true);
}

Vec3 PhysicsWorld::GetLinearVelocity(BodyId id) const {
  return FromBt(impl->Get(id, "get the velocity of").rigid->getLinearVelocity());
}

void PhysicsWorld::SetAngularVelocity(BodyId id, Vec3 velocity) {
  Impl::Body& body = impl->Get(id, "set the angular velocity of");
  if (body.MotionType() != Motion::Dynamic) return;
  body.rigid->setAngularVelocity(ToBt(velocity) * body.rigid->getAngularFactor());
  body.rigid->activate(true);
}

Vec3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
  return FromBt(impl->Get(id, "get the angular velocity of").rigid->getAngularVelocity());
}

void PhysicsWorld::AddForce(BodyId id, Vec3 force) {
  Impl::Body& body = impl->Get(id, "add a force to");
  if (body.MotionType() != Motion::Dynamic) return;
  body.rigid->applyCentralForce(ToBt(force));
  body.rigid->activate(true);
}

void PhysicsWorld::AddImpulse(BodyId id, Vec3 impulse) {
  Impl::Body& body = impl->Get(id, "add an impulse to");
  if (body.MotionType() != Motion::Dynamic) return;
  body.rigid->applyCentralImpulse(ToBt(impulse));
  body.rigid->activate(true);
}

void PhysicsWorld::SetMaterial(BodyId id, float restitution, float friction) {
  Impl::Body& body = impl->Get(id, "set the material of");
  impl->CheckMaterial(restitution, friction, "set the material of", body.userId);
  body.rigid->setRestitution(restitution);
  body.rigid->setFriction(friction);
}

void PhysicsWorld::SetDamping(BodyId id, float linearDamping, float angularDamping) {
  Impl::Body& body = impl->Get(id, "set the damping of");
  impl->CheckDamping(linearDamping, angularDamping, "set the damping of", body.userId);
  body.rigid->setDamping(linearDamping, angularDamping);
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
  Impl::Body& body = impl->Get(id, "set the layer of");
  impl->CheckLayer(layer, "set the layer of", body.userId);
  body.layer = layer;
}

int PhysicsWorld::GetLayer(BodyId id) const { return impl->Get(id, "get the layer of").layer; }

uint64_t PhysicsWorld::GetUserId(BodyId id) const { return impl->Get(id, "get the user id of").userId; }

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
  Impl::Body& body = impl->Get(id, "set kinematic on");
  if (body.kinematic == kinematic) return;
  if (!kinematic && body.shapeType == ShapeType::TriangleMesh && body.mass > 0) {
    FailBody("set kinematic on", body.userId, "a triangle mesh body with mass cannot become dynamic");
  }
  impl->Reconfigure(body, [&] { body.kinematic = kinematic; });
}

bool PhysicsWorld::IsKinematic(BodyId id) const { return impl->Get(id, "read kinematic on").kinematic; }

void PhysicsWorld::SetMass(BodyId id, float mass) {
  Impl::Body& body = impl->Get(id, "set the mass of");
  impl->CheckMass(mass, body, "set the mass of");
  if (body.shapeType == ShapeType::TriangleMesh && mass > 0 && !body.kinematic) {
    FailBody("set the mass of", body.userId, "a triangle mesh body must stay static or kinematic");
  }
  if (body.mass == mass) return;
  if (body.kinematic) {
    body.mass = mass;  // used once it turns dynamic
    return;
  }
  impl->Reconfigure(body, [&] { body.mass = mass; });
}

float PhysicsWorld::GetMass(BodyId id) const { return impl->Get(id, "get the mass of").mass; }

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
  Impl::Body& body = impl->Get(id, "set gravity on");
  body.useGravity = useGravity;
  impl->ApplyGravity(body);
  if (useGravity && body.enabled && body.MotionType() == Motion::Dynamic) body.rigid->activate(true);
}

void PhysicsWorld::SetLockToPlaneZ(BodyId id, bool lock) {
  Impl::Body& body = impl->Get(id, "lock to plane");
  body.lockToPlaneZ = lock;
  impl->ApplyPlaneLock(body);
}

void PhysicsWorld::Step(float dt) {
  if (!(dt > 0) || !std::isfinite(dt)) {
    Fail("step physics", "dt must be finite and > 0 (got " + std::to_string(dt) + ")");
  }
  // maxSubSteps 0: exactly one step of dt, no accumulator of Bullet's own.
  impl->world.stepSimulation(dt, 0, dt);
  impl->DiffContacts();
}

const std::vector<ContactBegin>& PhysicsWorld::ContactBegins() const { return impl->begins; }

std::optional<CastHit> PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                uint32_t layerMask) const {
  if (!(radius > 0) || !std::isfinite(radius) || !(maxDistance >= 0) || !std::isfinite(maxDistance) ||
      !IsFinite(origin) || direction.SqrLength() == 0 || !IsFinite(direction)) {
    Fail("sphere cast", "needs a finite origin, radius > 0, a non-zero direction and a finite distance >= 0");
  }
  if (maxDistance == 0 || layerMask == 0) return std::nullopt;
  Vec3 end = origin + direction.Normalized() * maxDistance;
  btTransform from = ToBt(origin, Quat{});
  btTransform to = ToBt(end, Quat{});
  // Bodies placed or moved since the last step must be found where they are now.
  impl->world.updateAabbs();
  btSphereShape probe(radius);
  Impl::SweepCallback callback(impl.get(), layerMask, from.getOrigin(), to.getOrigin());
  impl->world.convexSweepTest(&probe, from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  return impl->MakeHit(callback.m_hitCollisionObject, callback.m_hitPointWorld, callback.m_hitNormalWorld,
                       callback.m_closestHitFraction, maxDistance);
}

std::optional<CastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                             uint32_t layerMask) const {
  if (!(maxDistance >= 0) || !std::isfinite(maxDistance) || !IsFinite(origin) || direction.SqrLength() == 0 ||
      !IsFinite(direction)) {
    Fail("raycast", "needs a finite origin, a non-zero direction and a finite distance >= 0");
  }
  if (maxDistance == 0 || layerMask == 0) return std::nullopt;
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + direction.Normalized() * maxDistance);
  impl->world.updateAabbs();
  Impl::RayCallback callback(impl.get(), layerMask, from, to);
  impl->world.rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  return impl->MakeHit(callback.m_collisionObject, callback.m_hitPointWorld, callback.m_hitNormalWorld,
                       callback.m_closestHitFraction, maxDistance);
}

}  // namespace engine
