// "Port_race": the port as a driving course. The yard's quay, water and cranes, stacks of
// containers in the middle for the car to drive round, gates that time a lap, a car on the
// physics world's vehicle model, a chase camera, the wallet and the banner, and the button back
// to the Port.
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Vehicle.h"
#include "engine/render/MeshLook.h"
#include "engine/ui/Joystick.h"
#include "game/content/Content.h"
#include "game/player/CameraFollow.h"
#include "game/player/DisableRenderer.h"
#include "game/race/CarDrive.h"
#include "game/race/LapTimer.h"
#include "game/scenes/DriveGate.h"
#include "game/scenes/Hud.h"
#include "game/scenes/PortPlayer.h"
#include "game/scenes/Yard.h"

namespace portlot::scenes {
namespace {

using engine::Object;

constexpr glm::vec3 kGroundSize{120.0f, 1.0f, 80.0f};
constexpr glm::vec3 kCarStart{-12.0f, 0.0f, -12.0f};
constexpr glm::vec3 kCameraOffset{0.0f, 10.0f, -15.0f};  // south of the car and above it
// The stacks the course runs round, north of the yard road and its lamps.
constexpr float kIslandZ = 8.0f;
// The car's body as the renderer draws a sports car of this size, and its wheels under it.
constexpr glm::vec3 kCarSize{4.3f, 1.85f, 1.3f};  // length, width, height
constexpr float kWheelRadius = 0.29f;
constexpr float kWheelX = 0.8f, kWheelZ = 1.37f;
constexpr float kWheelConnection = 0.56f;  // height of the suspension mounts above the road

void AddWall(engine::Scene& scene, const std::string& name, glm::vec3 at, glm::vec3 size, bool shown) {
  Object& wall = scene.CreateObject(name);
  wall.localPosition = at;
  AddLook(wall, shown ? "container" : "box", {0.2f, 0.35f, 0.6f}, {size.z, size.x, size.y});
  wall.Add<engine::Collider>().Box(size, {0.0f, size.y * 0.5f, 0.0f});
  if (!shown) wall.Add<DisableRenderer>();
}

Object& AddCar(engine::Scene& scene, const content::Race& race, engine::FixedJoystick& stick) {
  Object& car = scene.CreateObject("Car");
  car.tag = "Player";
  car.localPosition = kCarStart;
  car.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // along the start straight, eastward
  auto& look = car.Add<engine::MeshLook>();
  look.shape = "car:sports";
  look.color = {0.85f, 0.1f, 0.08f};
  look.accent = {0.1f, 0.1f, 0.12f};
  look.size = kCarSize;
  auto& body = car.Add<engine::RigidBody>();
  body.mass = race.mass;
  car.Add<engine::Collider>().Box({1.8f, 0.55f, 4.2f}, {0.0f, 0.78f, 0.0f}).friction = 0.3f;
  auto& vehicle = car.Add<engine::Vehicle>();
  for (float z : {kWheelZ, -kWheelZ})
    for (float x : {-kWheelX, kWheelX}) {
      engine::Vehicle::Wheel wheel;
      wheel.connection = {x, kWheelConnection, z};
      wheel.radius = kWheelRadius;
      wheel.steered = z > 0.0f;
      wheel.driven = z < 0.0f;
      vehicle.wheels.push_back(wheel);
    }
  auto& drive = car.Add<CarDrive>();
  drive.car = &vehicle;
  drive.FixedJoystick = &stick;
  const float toRadians = glm::pi<float>() / 180.0f;
  drive.engineForce = race.engineForce;
  drive.reverseForce = race.reverseForce;
  drive.brakeForce = race.brakeForce;
  drive.coastBrake = race.coastBrake;
  drive.topSpeed = race.topSpeed;
  drive.maxSteer = race.maxSteer * toRadians;
  drive.steerFalloff = race.steerFalloff;
  drive.steerRate = race.steerRate * toRadians;
  return car;
}

void BuildRace(engine::Scene& scene) {
  const content::Race& race = content::Get().race;
  Object& canvas = BuildHud(scene, "Canvas");

  Object& ground = AddLook(scene.CreateObject("Ground"), "ground", {0.42f, 0.44f, 0.46f}, kGroundSize);
  ground.Add<engine::Collider>().Box(kGroundSize, {0.0f, -kGroundSize.y * 0.5f, 0.0f});
  Object& water = AddLook(scene.CreateObject("Water"), "water", {0.1f, 0.3f, 0.45f}, {200.0f, 1.0f, 120.0f});
  water.localPosition = {0.0f, -1.5f, 70.0f};
  AddLook(scene.CreateObject("Quay"), "quay", {0.42f, 0.44f, 0.46f}, kGroundSize);
  AddLook(scene.CreateObject("Land"), "apron", {0.42f, 0.44f, 0.46f}, kGroundSize);

  // The yard's edges keep the car on the quay; the stacks in the middle make the course a ring.
  const float halfX = kGroundSize.x * 0.5f, halfZ = kGroundSize.z * 0.5f;
  AddWall(scene, "QuayEdge", {0.0f, 0.0f, halfZ}, {kGroundSize.x, 3.0f, 0.5f}, false);
  AddWall(scene, "YardFence", {0.0f, 0.0f, -halfZ}, {kGroundSize.x, 3.0f, 0.5f}, false);
  AddWall(scene, "EastFence", {halfX, 0.0f, 0.0f}, {0.5f, 3.0f, kGroundSize.z}, false);
  AddWall(scene, "WestFence", {-halfX, 0.0f, 0.0f}, {0.5f, 3.0f, kGroundSize.z}, false);
  AddBackStacks(scene, kGroundSize);
  for (int i = 0; i < 5; ++i)
    AddWall(scene, "Stack" + std::to_string(i + 1), {-26.0f + 13.0f * static_cast<float>(i), 0.0f, kIslandZ},
            {12.0f, 2.6f, 10.0f}, true);
  // Cones along the inside of the ring's corners.
  for (int i = 0; i < 12; ++i) {
    const float a = glm::pi<float>() * 2.0f * static_cast<float>(i) / 12.0f;
    Object& cone = scene.CreateObject("Cone" + std::to_string(i + 1));
    cone.localPosition = {std::cos(a) * 38.0f, 0.0f, kIslandZ + std::sin(a) * 9.0f};
    AddLook(cone, "cone", {0.95f, 0.4f, 0.05f}, {0.6f, 0.6f, 0.8f});
  }

  Object& stickObject = canvas.AddChild("FixedJoystick");
  auto& stick = stickObject.Add<engine::FixedJoystick>();
  Object& car = AddCar(scene, race, stick);

  Object& camera = scene.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  camera.kind = "Camera";
  camera.localPosition = kCarStart + kCameraOffset;
  camera.LookAt(kCarStart);
  camera.Add<CameraFollow>().carTransform = &car;

  AddYardGame(scene, {-8.0f, 2.0f, -30.0f});

  // The gates of the course, each facing along the way, and the lap timer over them.
  Object& course = scene.CreateObject("Course");
  auto& timer = course.Add<LapTimer>();
  timer.car = &car;
  timer.gateRadius = race.gateRadius;
  for (size_t i = 0; i < race.gates.size(); ++i) {
    Object& gate = scene.CreateObject("Gate" + std::to_string(i + 1));
    gate.localPosition = race.gates[i];
    const glm::vec3 toNext = race.gates[(i + 1) % race.gates.size()] - race.gates[i];
    gate.SetLocalEulerAngles({0.0f, std::atan2(toNext.x, toNext.z) * 180.0f / glm::pi<float>(), 0.0f});
    AddLook(gate, "gate", i == 0 ? glm::vec3(0.9f, 0.75f, 0.1f) : glm::vec3(0.1f, 0.5f, 0.85f),
            {0.6f, race.gateRadius * 2.0f, 5.0f});
    timer.Gates.emplace_back(&gate);
  }
  const auto& texts = content::Get().texts;
  timer.lapCaption = texts.Text(content::text::kLap, false);
  timer.bestCaption = texts.Text(content::text::kBestLap, false);
  timer.lapCaptionRu = texts.Text(content::text::kLap, true);
  timer.bestCaptionRu = texts.Text(content::text::kBestLap, true);
  timer.LapText =
      &AddLabel(canvas, "LapText", "", engine::UiRect{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 24.0f}, {600.0f, 64.0f}}, 52);
  timer.BestText =
      &AddLabel(canvas, "BestText", "", engine::UiRect{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 92.0f}, {600.0f, 50.0f}}, 38);

  AddDriveExit(scene);
}

const bool raceRegistered = (engine::World::RegisterScene("Port_race", BuildRace), true);

}  // namespace
}  // namespace portlot::scenes
