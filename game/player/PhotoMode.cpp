#include "game/player/PhotoMode.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/physics/RigidBody.h"
#include "game/player/Controller.h"
#include "game/race/CarDrive.h"

namespace portlot {

void PhotoMode::OnCreate() {
  if (!Camera) Camera = engine::GetWorld().FindWithTag("MainCamera");
  ShowButtons();
}

void PhotoMode::ShowButtons() {
  if (EnterButton) EnterButton->SetActive(!active);
  if (LeaveButton) LeaveButton->SetActive(active);
}

void PhotoMode::OnFrame() {
  if (engine::GetInput().GetKeyDown(engine::Key::P)) Toggle();
}

void PhotoMode::Toggle() {
  if (active) {
    Leave();
  } else {
    Enter();
  }
}

void PhotoMode::Enter() {
  if (active || !Camera) return;
  engine::Object& camera = *Camera;
  position_ = camera.Position();
  rotation_ = camera.Rotation();
  paused_.clear();
  // The rig that moves the view rests while the free camera flies.
  for (auto& c : camera.Components())
    if (c->enabled && !dynamic_cast<CameraController*>(c.get())) paused_.emplace_back(c.get());
  // The movement keys fly the camera now: the character or the car stops where it is.
  if (engine::Object* player = engine::GetWorld().FindWithTag("Player")) {
    for (auto& c : player->Components()) {
      if (auto* walk = dynamic_cast<Controller*>(c.get()); walk && walk->enabled) {
        paused_.emplace_back(walk);
        if (walk->rig) walk->rig->velocity = {0.0f, walk->rig->velocity.y, 0.0f};
      } else if (auto* drive = dynamic_cast<CarDrive*>(c.get()); drive && drive->enabled) {
        paused_.emplace_back(drive);
        if (drive->car) {
          drive->car->engineForce = 0.0f;
          drive->car->brake = drive->brakeForce;
        }
      }
    }
  }
  for (auto& c : paused_)
    c->enabled = false;
  if (!free_) free_ = &camera.Add<CameraController>();
  free_->speed = speed;
  free_->xSensitivity = xSensitivity;
  free_->ySensitivity = ySensitivity;
  free_->enabled = true;
  active = true;
  ShowButtons();
}

void PhotoMode::Leave() {
  if (!active) return;
  if (free_) free_->enabled = false;
  if (Camera) {
    Camera->SetPosition(position_);
    Camera->SetRotation(rotation_);
  }
  for (auto& c : paused_)
    if (c) c->enabled = true;
  paused_.clear();
  active = false;
  ShowButtons();
}

namespace {
const auto reg = engine::Reflect<PhotoMode>("PhotoMode")
                     .Field("Camera", &PhotoMode::Camera)
                     .Field("speed", &PhotoMode::speed)
                     .Field("xSensitivity", &PhotoMode::xSensitivity)
                     .Field("ySensitivity", &PhotoMode::ySensitivity)
                     .Field("active", &PhotoMode::active)
                     .Field("EnterButton", &PhotoMode::EnterButton)
                     .Field("LeaveButton", &PhotoMode::LeaveButton)
                     .Method("Toggle", &PhotoMode::Toggle)
                     .Method("Enter", &PhotoMode::Enter)
                     .Method("Leave", &PhotoMode::Leave);
}

}  // namespace portlot
