#include "game/scenes/PortPlayer.h"

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshLook.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Joystick.h"
#include "game/player/CameraOrbit.h"
#include "game/player/Controller.h"
#include "game/player/DisableRenderer.h"
#include "game/player/WaterFloat.h"

namespace portlot::scenes {

namespace {

using engine::Object;

// The water lies beyond the yard's north edge.
constexpr float kWaterLevel = -1.5f;
constexpr float kPlayerRadius = 0.3f;
constexpr float kPlayerHeight = 1.8f;

Object* FindRoot(engine::Scene& scene, std::string_view name) {
  for (auto& root : scene.Roots())
    if (root->name == name) return root.get();
  return nullptr;
}

engine::MeshLook& AddShape(Object& o, const char* shape, glm::vec3 color, glm::vec3 size) {
  auto& look = o.Add<engine::MeshLook>();
  look.shape = shape;
  look.color = color;
  look.size = size;
  return look;
}

// An invisible barrier along one edge of the yard, so nobody walks off the quay or the map.
void AddEdge(engine::Scene& scene, const std::string& name, glm::vec3 at, glm::vec3 size) {
  Object& wall = scene.CreateObject(name);
  wall.localPosition = at;
  AddShape(wall, "box", {0.5f, 0.5f, 0.5f}, {size.z, size.x, size.y});
  wall.Add<engine::Collider>().Box(size, {0.0f, size.y * 0.5f, 0.0f});
  wall.Add<DisableRenderer>();
}

}  // namespace

void AddBackStacks(engine::Scene& scene, glm::vec3 groundSize) {
  // The same row as the scenery's: stacks 6 m long every 6.6 m from 6 m inside the west fence,
  // up to three high, 2.6 m deep from 1.45 m inside the back fence.
  const float halfX = groundSize.x * 0.5f, halfZ = groundSize.z * 0.5f;
  float last = -halfX + 6.0f;
  while (last + 6.6f < halfX - 6.0f)
    last += 6.6f;
  const float west = -halfX + 2.95f, east = last + 3.05f;
  AddEdge(scene, "BackStacks", {(west + east) * 0.5f, 0.0f, -halfZ + 2.75f}, {east - west, 7.8f, 2.6f});
}

Object& BuildPortPlayer(engine::Scene& scene, const YardGround& yard) {
  const glm::vec3 groundSize = yard.size;
  if (Object* ground = FindRoot(scene, "Ground"))
    ground->Add<engine::Collider>().Box(groundSize, {0.0f, -groundSize.y * 0.5f, 0.0f});
  const float halfX = groundSize.x * 0.5f, halfZ = groundSize.z * 0.5f;
  AddEdge(scene, "QuayEdge", {0.0f, 0.0f, halfZ}, {groundSize.x, 3.0f, 0.5f});
  AddEdge(scene, "YardFence", {0.0f, 0.0f, -halfZ}, {groundSize.x, 3.0f, 0.5f});
  AddEdge(scene, "EastFence", {halfX, 0.0f, 0.0f}, {0.5f, 3.0f, groundSize.z});
  AddEdge(scene, "WestFence", {-halfX, 0.0f, 0.0f}, {0.5f, 3.0f, groundSize.z});

  Object& player = scene.CreateObject("Player");
  player.tag = "Player";
  player.localPosition = yard.playerStart;
  AddShape(player, "capsule", {0.9f, 0.5f, 0.2f}, {kPlayerRadius * 2.0f, kPlayerRadius * 2.0f, kPlayerHeight});
  auto& animator = player.Add<engine::Animator>();
  player.Add<engine::AudioSource>();
  auto& body = player.Add<engine::RigidBody>();
  body.freezeRotation = true;  // the character stands upright; it turns with the camera
  // No friction: the controller sets the walking speed itself, the ground must not eat it.
  player.Add<engine::Collider>().Capsule(kPlayerRadius, kPlayerHeight, {0.0f, kPlayerHeight * 0.5f, 0.0f}).friction =
      0.0f;

  Object* canvas = FindRoot(scene, "Canvas");
  Object& stickObject = canvas ? canvas->AddChild("FixedJoystick") : scene.CreateObject("FixedJoystick");
  auto& stick = stickObject.Add<engine::FixedJoystick>();

  Object& camera = scene.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  camera.kind = "Camera";
  auto& orbit = camera.Add<CameraOrbit>();
  orbit.target = &player;

  auto& controller = player.Add<Controller>();
  controller.anim = &animator;
  controller.rig = &body;
  controller.mainCamera = &camera;
  controller.FixedJoystick = &stick;
  controller.din = engine::AudioClip{"footstep", 0.35f};

  // A hop for the player: the button beside the stick gives the body its jump impulse.
  Object& jumpObject = canvas ? canvas->AddChild("JumpButton") : scene.CreateObject("JumpButton");
  auto& jump = jumpObject.Add<engine::Button>();
  jump.text = std::string("^");
  jump.rect = engine::UiRect{{1.0f, 1.0f}, {0.5f, 0.5f}, {-220.0f, -220.0f}, {180.0f, 180.0f}};
  jump.Bind(controller, "Jump");

  // Buoys in the harbour ride on the water.
  for (int i = 0; yard.buoys && i < 3; ++i) {
    Object& buoy = scene.CreateObject("Buoy" + std::to_string(i + 1));
    buoy.localPosition = {-30.0f + 30.0f * static_cast<float>(i), kWaterLevel, halfZ + 12.0f};
    AddShape(buoy, "buoy", {0.9f, 0.2f, 0.15f}, {0.8f, 0.8f, 1.2f});
    buoy.Add<WaterFloat>().WaterHeight = kWaterLevel;
  }
  return player;
}

}  // namespace portlot::scenes
