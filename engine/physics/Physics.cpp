/*
 * Mirrors game objects into a Bullet world, advances it and copies the results back. Each Step
 * brings entries into or out of the simulation, loads velocities and forces, drives the cars,
 * simulates once, and then writes poses, velocities and wheel states to the game. Trigger overlaps
 * are worked out from the new poses, and their events are delivered last, when the entry list is
 * no longer being walked. Bullet holds raw pointers to shapes, bodies and rigs, so these must be
 * taken out of its world before they are freed.
 */
#include "engine/physics/Physics.h"

#include <LinearMath/btAabbUtil2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Vehicle.h"

namespace engine {

namespace {

// Who meets whom: bodies meet everything, static colliders meet only bodies. Trigger volumes
// are not in the simulation at all; they are tested against the bodies after each step.
constexpr int kBodies = 1;
constexpr int kStatics = 2;

btVector3 Bt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
glm::vec3 Glm(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
btQuaternion Bt(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
// The glm constructor takes w first, whereas btQuaternion takes it last, so the order differs from
// the conversion above.
glm::quat Glm(const btQuaternion& q) {
  return glm::quat(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
                   static_cast<float>(q.z()));
}

// Bullet wants half extents for a box, so a size of 2 becomes 1. Its capsule height runs between
// the centres of the two caps: height 2 with radius 0.5 gives 1, and a height below twice the
// radius gives 0, which is a sphere. The 0.005 floor keeps a zero or negative size from making a
// degenerate shape.
std::unique_ptr<btCollisionShape> MakeShape(const Collider& c) {
  switch (c.shape) {
    case Collider::Shape::Box:
      return std::make_unique<btBoxShape>(Bt(glm::max(c.size * 0.5f, glm::vec3(0.005f))));
    case Collider::Shape::Capsule: {
      const float r = std::max(c.radius, 0.005f);
      return std::make_unique<btCapsuleShape>(r, std::max(c.height - 2.0f * r, 0.0f));
    }
    case Collider::Shape::Sphere:
      return std::make_unique<btSphereShape>(std::max(c.radius, 0.005f));
  }
  return nullptr;
}

// A car's wheels look for the ground below them: every collider but the car's own chassis (the
// rays start inside it), static ground included.
class WheelRays : public btVehicleRaycaster {
 public:
  WheelRays(btCollisionWorld& world, const btCollisionObject* chassis) : world_(world), chassis_(chassis) {}

  // Returning null tells the vehicle that this wheel has no ground below it; otherwise the object
  // hit is returned and the hit's point, normal and distance fraction are filled in.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct NotSelf : btCollisionWorld::ClosestRayResultCallback {
      const btCollisionObject* self;
      NotSelf(const btVector3& a, const btVector3& b, const btCollisionObject* chassis)
          : ClosestRayResultCallback(a, b), self(chassis) {}
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The base test uses the ray's default group, which is bit 1 and so equals kBodies. That
        // is why both bodies and static colliders answer these rays; changing kBodies would affect
        // the wheels.
        return proxy->m_clientObject != self && ClosestRayResultCallback::needsCollision(proxy);
      }
    };
    NotSelf ray(from, to, chassis_);
    world_.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
  }

 private:
  btCollisionWorld& world_;
  const btCollisionObject* chassis_;
};

// Bullet can report points that are close but not yet touching, with a distance of zero or more.
// Only real penetration, a negative distance, counts as being inside.
struct OverlapTest : btCollisionWorld::ContactResultCallback {
  bool hit = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() < 0) hit = true;
    return 0;
  }
};

}  // namespace

struct Physics::Impl {
  enum class Kind { Static, Body, Trigger };

  // Held as Refs, because the collider or its object may be deleted between two steps.
  struct Overlap {
    Ref<Collider> other;
    Ref<Object> otherObject;
  };

  struct Entry {
    Collider* collider = nullptr;
    RigidBody* body = nullptr;
    Kind kind = Kind::Static;
    std::unique_ptr<btCollisionShape> shape;
    // Declared after the shape so that it is destroyed before it; the Bullet object points at the
    // shape.
    std::unique_ptr<btCollisionObject> object;
    // Also set for triggers taking part, although nothing is added to the Bullet world for them.
    bool inWorld = false;
    // The pose last exchanged with Bullet. When the object's pose differs from it, the game has
    // moved the object.
    glm::vec3 lastPos{0.0f};
    glm::quat lastRot{1.0f, 0.0f, 0.0f, 0.0f};
    btVector3 aabbMin, aabbMax;   // triggers: where they are
    std::vector<Overlap> inside;  // triggers: the bodies inside, as of the last step
  };

  struct Event {
    bool enter;
    // Refs again, since a callback for an earlier event may remove either object.
    Ref<Object> trigger, other;
  };

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // Uses the four members above, so it must stay declared after them.
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  // Entries are allocated one by one, so pointers to them in byCollider, cars and Bullet stay
  // valid when this vector grows.
  std::vector<std::unique_ptr<Entry>> entries;
  std::unordered_map<const Collider*, Entry*> byCollider;
  std::vector<Event> events;
  struct BodyBox {
    Entry* entry;
    btVector3 min, max;
  };
  std::vector<BodyBox> bodies;  // this step's bodies and their bounding boxes
  size_t active = 0;

  // A car and the vehicle model built on its chassis body while that body takes part.
  struct CarEntry {
    Vehicle* vehicle = nullptr;
    Entry* chassis = nullptr;
    std::unique_ptr<WheelRays> rays;
    std::unique_ptr<btRaycastVehicle> rig;
  };
  std::vector<std::unique_ptr<CarEntry>> cars;

  Impl() {
    // Bounding boxes of inactive objects are then not refreshed on each step; Place does it for a
    // static collider that the game has moved.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, 0, 0));  // each body carries its own
  }

  ~Impl() {
    // Rigs go before bodies, because each rig points at its chassis. Both must leave here, as
    // entries and cars are destroyed before the world is.
    for (auto& car : cars)
      DropRig(*car);
    for (auto& e : entries)
      Leave(*e);
  }

  // The world stops calling the rig before it is freed, and the rig goes before the rays it uses.
  // With chassis back to null, DriveCars can build a new rig later.
  void DropRig(CarEntry& car) {
    if (car.rig) world.removeAction(car.rig.get());
    car.rig.reset();
    car.rays.reset();
    car.chassis = nullptr;
  }

  // The chassis: the body shaped by the first solid collider of the car's object, if it takes
  // part in this step.
  Entry* ChassisOf(const Vehicle& v) {
    for (auto& comp : v.GetObject().Components())
      if (auto* c = dynamic_cast<Collider*>(comp.get()); c && !c->isTrigger) {
        auto it = byCollider.find(c);
        if (it == byCollider.end()) return nullptr;
        Entry* e = it->second;
        // If the first solid collider is not a body in the simulation, the car has no chassis;
        // later colliders are not tried, which matches how Build picks the shaping collider.
        return e->inWorld && e->kind == Kind::Body ? e : nullptr;
      }
    return nullptr;
  }

  void BuildRig(CarEntry& car, Entry& chassis) {
    const Vehicle& v = *car.vehicle;
    auto* body = static_cast<btRigidBody*>(chassis.object.get());
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = v.suspensionStiffness;
    tuning.m_suspensionCompression = v.suspensionCompression;
    tuning.m_suspensionDamping = v.suspensionDamping;
    // Bullet takes this travel in centimetres: 0.3 becomes 30.
    tuning.m_maxSuspensionTravelCm = v.maxSuspensionTravel * 100.0f;
    tuning.m_frictionSlip = v.frictionSlip;
    car.rays = std::make_unique<WheelRays>(world, body);
    car.rig = std::make_unique<btRaycastVehicle>(tuning, body, car.rays.get());
    // Axis indices for right, up and forward: x, y and z.
    car.rig->setCoordinateSystem(0, 1, 2);
    // The Bullet body's origin lies at the collider's centre, not the object's origin, so wheel
    // positions are shifted. A connection at y 0.5 with a centre at y 0.8 ends up at -0.3.
    const glm::vec3 shapeCentre = chassis.collider->center;
    // Wheels are added in list order, and DriveCars and ReportCars rely on the same index in both
    // lists.
    for (const Vehicle::Wheel& w : v.wheels) {
      btWheelInfo& info = car.rig->addWheel(Bt(w.connection - shapeCentre), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                            v.suspensionRest, w.radius, tuning, w.steered);
      info.m_rollInfluence = v.rollInfluence;
    }
    world.addAction(car.rig.get());
    car.chassis = &chassis;
  }

  // Before a step: each car's rig follows its chassis into and out of the simulation, and takes
  // the game's controls.
  void DriveCars(double dt) {
    for (auto& ptr : cars) {
      CarEntry& car = *ptr;
      Entry* chassis = car.vehicle->enabled ? ChassisOf(*car.vehicle) : nullptr;
      // A change of chassis or wheel count forces a rebuild. Tuning values and wheel positions are
      // read in BuildRig alone, so changing them has no effect on an existing rig.
      if (chassis != car.chassis ||
          (car.rig && car.rig->getNumWheels() != static_cast<int>(car.vehicle->wheels.size())))
        DropRig(car);
      if (!chassis) continue;
      if (!car.rig) BuildRig(car, *chassis);
      const Vehicle& v = *car.vehicle;
      int driven = 0;
      for (const Vehicle::Wheel& w : v.wheels)
        driven += w.driven ? 1 : 0;
      // The brake is shared by all wheels, driven or not: a force of 6000 over a step of 0.02 with
      // 4 wheels sets 30 on each. With no wheels the loop does not run, so nothing is divided by
      // zero.
      const int n = car.rig->getNumWheels();
      for (int i = 0; i < n; ++i) {
        const Vehicle::Wheel& w = v.wheels[static_cast<size_t>(i)];
        // The engine force is split among driven wheels: 3000 over 2 gives 1500 each, and the
        // others get 0.
        car.rig->applyEngineForce(w.driven && driven > 0 ? v.engineForce / static_cast<float>(driven) : 0.0f, i);
        // The rig brakes with an impulse per step and wheel; the game gives a force.
        car.rig->setBrake(static_cast<btScalar>(std::max(v.brake, 0.0f) * dt / n), i);
        car.rig->setSteeringValue(w.steered ? v.steering : 0.0f, i);
      }
    }
  }

  // After a step: what each car's wheels did, back to the game.
  void ReportCars() {
    for (auto& ptr : cars) {
      CarEntry& car = *ptr;
      Vehicle& v = *car.vehicle;
      // Sized to the wheel list even without a rig, so a car out of the simulation reports default
      // poses.
      v.wheelPoses_.assign(v.wheels.size(), Vehicle::WheelPose{});
      if (!car.rig) {
        v.forwardSpeed_ = 0.0f;
        v.wheelsOnGround_ = 0;
        continue;
      }
      // From km/h to units per second: 36 becomes 10.
      v.forwardSpeed_ = static_cast<float>(car.rig->getCurrentSpeedKmHour() / 3.6);
      int onGround = 0;
      for (int i = 0; i < car.rig->getNumWheels(); ++i) {
        // Contact must be read before updateWheelTransform, which resets the flag.
        onGround += car.rig->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
        car.rig->updateWheelTransform(i, true);
        const btTransform& t = car.rig->getWheelTransformWS(i);
        v.wheelPoses_[static_cast<size_t>(i)] = {Glm(t.getOrigin()), Glm(t.getRotation())};
      }
      v.wheelsOnGround_ = onGround;
    }
  }

  // Runs once per collider, when it first joins, so later changes to shape, friction or mass do
  // not reach Bullet. A trigger never gets a body, and a further solid collider on an object with
  // a RigidBody is built as a static one.
  void Build(Entry& e) {
    const Collider& c = *e.collider;
    Object& o = c.GetObject();
    e.shape = MakeShape(c);
    RigidBody* body = c.isTrigger ? nullptr : o.Get<RigidBody>();
    // Only the first solid collider of an object shapes its body.
    if (body)
      for (auto& comp : o.Components())
        if (auto* other = dynamic_cast<Collider*>(comp.get()); other && !other->isTrigger) {
          if (other != &c) body = nullptr;
          break;
        }
    e.body = body;
    if (c.isTrigger) {
      e.kind = Kind::Trigger;
      e.object = std::make_unique<btCollisionObject>();
      e.object->setCollisionShape(e.shape.get());
    } else if (body) {
      e.kind = Kind::Body;
      // Bullet treats zero mass as immovable, so the floor keeps the body dynamic.
      const btScalar mass = std::max(body->mass, 0.001f);
      btVector3 inertia(0, 0, 0);
      e.shape->calculateLocalInertia(mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.shape.get(), inertia);
      info.m_friction = c.friction;
      info.m_restitution = 0;
      auto rb = std::make_unique<btRigidBody>(info);
      // Bodies never fall asleep, so a velocity or force set by the game takes effect at once.
      rb->setActivationState(DISABLE_DEACTIVATION);
      // Keeps Bullet from giving the body the world's gravity, which is zero here, when it is
      // added; Step sets gravity per body.
      rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      e.object = std::move(rb);
    } else {
      e.kind = Kind::Static;
      e.object = std::make_unique<btCollisionObject>();
      e.object->setCollisionShape(e.shape.get());
      e.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      e.object->setFriction(c.friction);
      e.object->setActivationState(DISABLE_SIMULATION);
    }
    e.object->setUserPointer(&e);
  }

  void Place(Entry& e, const glm::vec3& pos, const glm::quat& rot) {
    // The centre offset is turned with the object. An unrotated object at (5, 0, 0) with centre
    // (0, 1, 0) puts the shape at (5, 1, 0); Step subtracts the same offset on the way back.
    btTransform t(Bt(rot), Bt(pos + rot * e.collider->center));
    e.object->setWorldTransform(t);
    e.lastPos = pos;
    e.lastRot = rot;
    switch (e.kind) {
      case Kind::Body:
        // Bullet keeps a second, interpolated pose for bodies; setting both keeps them equal after
        // a jump.
        e.object->setInterpolationWorldTransform(t);
        break;
      case Kind::Static:
        // Before joining, the collider has no place in the broadphase to update; adding it
        // computes its box.
        if (e.inWorld) world.updateSingleAabb(e.object.get());
        break;
      case Kind::Trigger:
        e.shape->getAabb(t, e.aabbMin, e.aabbMax);
        break;
    }
  }

  void Join(Entry& e) {
    // A collider that comes back after being hidden reuses its shape and Bullet object.
    if (!e.object) Build(e);
    Object& o = e.collider->GetObject();
    // Placed before being added, since Bullet takes the bounding box from the current transform.
    Place(e, o.Position(), o.Rotation());
    if (e.kind == Kind::Body) {
      // A pair meets only if each side's mask holds the other's group. Bodies accept both groups,
      // while statics accept bodies alone, so two statics never pair up.
      world.addRigidBody(static_cast<btRigidBody*>(e.object.get()), kBodies, kBodies | kStatics);
    } else if (e.kind == Kind::Static) {
      world.addCollisionObject(e.object.get(), kStatics, kBodies);
    }
    e.inWorld = true;
  }

  // Takes the collider out of the simulation; a trigger forgets who was inside.
  void Leave(Entry& e) {
    // Does nothing for an entry already out, so callers need not check.
    if (!e.inWorld) return;
    e.inWorld = false;
    if (e.kind == Kind::Body) {
      world.removeRigidBody(static_cast<btRigidBody*>(e.object.get()));
    } else if (e.kind == Kind::Static) {
      world.removeCollisionObject(e.object.get());
    }
  }

  // With a null scene nothing takes part, and a Step then empties the simulation.
  static bool TakesPart(const Entry& e, const Scene* scene) {
    const Collider& c = *e.collider;
    const Object& o = c.GetObject();
    return scene && &o.GetScene() == scene && c.enabled && !o.IsDestroyed() && o.ActiveInHierarchy();
  }

  void Step(Scene* scene, double dt, const glm::vec3& worldGravity) {
    // Who takes part now, and where the game has put them since the last step.
    active = 0;
    for (auto& ptr : entries) {
      Entry& e = *ptr;
      const bool takesPart = TakesPart(e, scene);
      if (!takesPart) {
        // Overlaps end just once, on the step in which the entry drops out.
        if (e.inWorld) EndOverlaps(e);
        Leave(e);
        continue;
      }
      ++active;
      if (!e.inWorld) {
        Join(e);
      } else {
        const Object& o = e.collider->GetObject();
        const glm::vec3 pos = o.Position();
        const glm::quat rot = o.Rotation();
        // Any difference from the last exchanged pose is a move by the game and is applied as a
        // jump, without sweeping through what lies between.
        if (pos != e.lastPos || rot != e.lastRot) Place(e, pos, rot);
      }
      if (e.kind == Kind::Body) {
        auto* rb = static_cast<btRigidBody*>(e.object.get());
        RigidBody& b = *e.body;
        rb->setAngularFactor(b.freezeRotation ? 0.0 : 1.0);
        rb->setGravity(b.useGravity ? Bt(worldGravity) : btVector3(0, 0, 0));
        rb->setLinearVelocity(Bt(b.velocity));
        rb->setAngularVelocity(b.freezeRotation ? btVector3(0, 0, 0) : Bt(b.angularVelocity));
        rb->clearForces();
        // The gathered force is handed over and then zeroed, so it acts for a single step unless
        // the game adds it again.
        rb->applyCentralForce(Bt(b.force_));
        b.force_ = glm::vec3(0.0f);
      }
    }

    DriveCars(dt);
    // Zero substeps makes Bullet advance once by exactly dt, with no leftover time carried to the
    // next call.
    world.stepSimulation(static_cast<btScalar>(dt), 0);
    ReportCars();

    // The bodies' new places and velocities back to the game.
    for (auto& ptr : entries) {
      Entry& e = *ptr;
      if (!e.inWorld || e.kind != Kind::Body) continue;
      auto* rb = static_cast<btRigidBody*>(e.object.get());
      RigidBody& b = *e.body;
      Object& o = e.collider->GetObject();
      const btTransform& t = rb->getWorldTransform();
      // With frozen rotation the object's own rotation is kept and not written back, so converting
      // to and from Bullet cannot make it drift.
      const glm::quat rot = b.freezeRotation ? e.lastRot : Glm(t.getRotation());
      o.SetPosition(Glm(t.getOrigin()) - rot * e.collider->center);
      if (!b.freezeRotation) o.SetRotation(rot);
      // Read back from the object, not taken from the computed value, so rounding in the setter is
      // not mistaken for a move by the game on the next step.
      e.lastPos = o.Position();
      e.lastRot = o.Rotation();
      b.velocity = Glm(rb->getLinearVelocity());
      b.angularVelocity = b.freezeRotation ? glm::vec3(0.0f) : Glm(rb->getAngularVelocity());
    }

    // Who is inside which trigger volume now: a cheap box test first, the exact shapes after.
    bodies.clear();
    for (auto& ptr : entries)
      if (ptr->inWorld && ptr->kind == Kind::Body) {
        BodyBox b{ptr.get(), {}, {}};
        // Taken after the simulation and once per body, then shared by all the triggers below.
        ptr->shape->getAabb(ptr->object->getWorldTransform(), b.min, b.max);
        bodies.push_back(b);
      }
    for (auto& ptr : entries) {
      Entry& trigger = *ptr;
      if (!trigger.inWorld || trigger.kind != Kind::Trigger) continue;
      std::vector<Overlap> now;
      for (const BodyBox& b : bodies) {
        Entry& other = *b.entry;
        // A trigger ignores the body of its own object.
        if (&other.collider->GetObject() == &trigger.collider->GetObject()) continue;
        if (!TestAabbAgainstAabb2(trigger.aabbMin, trigger.aabbMax, b.min, b.max)) continue;
        OverlapTest test;
        world.contactPairTest(trigger.object.get(), other.object.get(), test);
        if (test.hit) now.push_back(Overlap{other.collider, &other.collider->GetObject()});
      }
      // Called even when nothing is inside, because that is how the last exits are noticed.
      Report(trigger, now);
    }
    Deliver();
  }

  // Compares the previous overlaps with the present ones by collider. With A and B inside before
  // and B and C now, it queues an exit for A and an enter for C, and B stays silent. A collider
  // deleted in the meantime yields no exit. The new list then becomes the record for the next
  // step.
  void Report(Entry& trigger, std::vector<Overlap>& now) {
    Object* self = &trigger.collider->GetObject();
    auto has = [](const std::vector<Overlap>& list, const Overlap& x) {
      return std::any_of(list.begin(), list.end(), [&](const Overlap& y) { return y.other == x.other; });
    };
    for (const Overlap& was : trigger.inside)
      if (was.other && !has(now, was)) events.push_back(Event{false, self, was.otherObject});
    for (const Overlap& is : now)
      if (!has(trigger.inside, is)) events.push_back(Event{true, self, is.otherObject});
    trigger.inside = std::move(now);
  }

  // A trigger or a body leaving the simulation (hidden, switched off) ends its overlaps.
  void EndOverlaps(Entry& e) {
    if (e.kind == Kind::Trigger) {
      // Reporting an empty list turns each remaining overlap into an exit.
      std::vector<Overlap> none;
      Report(e, none);
      return;
    }
    for (auto& ptr : entries) {
      Entry& trigger = *ptr;
      if (trigger.kind != Kind::Trigger || trigger.inside.empty()) continue;
      // Each trigger's list is rebuilt without this body. Since nothing is added, Report can only
      // queue exits; static colliders match nothing here.
      std::vector<Overlap> kept;
      for (const Overlap& o : trigger.inside)
        if (o.other.Get() != e.collider) kept.push_back(o);
      if (kept.size() != trigger.inside.size()) Report(trigger, kept);
    }
  }

  static void Send(Object* to, Object* other, bool enter) {
    // The size is read on each turn because a callback may add components, and the conditions are
    // tested again before each call because a callback may hide or destroy either object.
    for (size_t i = 0; i < to->Components().size(); ++i) {
      Component* c = to->Components()[i].get();
      if (!c->enabled || !c->Created() || to->IsDestroyed() || other->IsDestroyed() || !to->ActiveInHierarchy())
        continue;
      if (enter) {
        c->OnTriggerEnter(*other);
      } else {
        c->OnTriggerExit(*other);
      }
    }
  }

  // Both sides hear of it, the volume's object first; nobody hears of a destroyed object.
  void Deliver() {
    auto pending = std::move(events);
    events.clear();
    for (Event& ev : pending) {
      Object* trigger = ev.trigger.Get();
      Object* other = ev.other.Get();
      if (!trigger || !other || trigger->IsDestroyed() || other->IsDestroyed()) continue;
      Send(trigger, other, ev.enter);
      // Looked up again, since the first side's callbacks may have removed either object.
      trigger = ev.trigger.Get();
      other = ev.other.Get();
      if (trigger && other) Send(other, trigger, ev.enter);
    }
  }
};

Physics::Physics() : impl_(std::make_unique<Impl>()) {}
Physics::~Physics() = default;

void Physics::Step(Scene* scene, double dt) {
  impl_->Step(scene, dt, gravity);
}

// Counts static colliders, bodies and triggers that took part in the last Step.
size_t Physics::ActiveCount() const {
  return impl_->active;
}

// Returns how far along the segment the nearest static collider lies: a hit 4 units into a 10-unit
// segment gives 0.4. A segment shorter than 1e-5, or one that hits nothing, gives no value. Static
// colliders enter the world during Step, so one registered since the last Step is not hit.
std::optional<float> Physics::CastStatic(glm::vec3 from, glm::vec3 to) const {
  if (glm::length(to - from) < 1e-5f) return std::nullopt;
  btCollisionWorld::ClosestRayResultCallback ray(Bt(from), Bt(to));
  ray.m_collisionFilterGroup = kBodies;  // what static colliders answer to
  ray.m_collisionFilterMask = kStatics;
  impl_->world.rayTest(Bt(from), Bt(to), ray);
  if (!ray.hasHit()) return std::nullopt;
  return static_cast<float>(ray.m_closestHitFraction);
}

// Only records the collider. Its Bullet object is built in the first Step it takes part in, which
// leaves time to set the shape after construction.
void Physics::Register(Collider& collider) {
  auto entry = std::make_unique<Impl::Entry>();
  entry->collider = &collider;
  impl_->byCollider[&collider] = entry.get();
  impl_->entries.push_back(std::move(entry));
}

void Physics::Unregister(Collider& collider) {
  auto it = impl_->byCollider.find(&collider);
  if (it == impl_->byCollider.end()) return;
  Impl::Entry* e = it->second;
  // A car whose chassis goes loses its rig with it.
  for (auto& car : impl_->cars)
    if (car->chassis == e) impl_->DropRig(*car);
  // Taken out of Bullet's world before the entry, which owns the shape and the object, is erased
  // below. No exit events are queued here.
  impl_->Leave(*e);
  impl_->byCollider.erase(it);
  std::erase_if(impl_->entries, [e](const std::unique_ptr<Impl::Entry>& p) { return p.get() == e; });
}

// The rig is built later, in DriveCars, once the car has a chassis in the simulation.
void Physics::Register(Vehicle& vehicle) {
  auto car = std::make_unique<Impl::CarEntry>();
  car->vehicle = &vehicle;
  impl_->cars.push_back(std::move(car));
}

void Physics::Unregister(Vehicle& vehicle) {
  auto& cars = impl_->cars;
  // The rig must leave the world before erasing the entry frees it.
  for (auto& car : cars)
    if (car->vehicle == &vehicle) impl_->DropRig(*car);
  std::erase_if(cars, [&](const std::unique_ptr<Impl::CarEntry>& c) { return c->vehicle == &vehicle; });
}

}  // namespace engine
