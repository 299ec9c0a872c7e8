/*
 * Swaps control between the scene's own components and a free camera, and saves photos. Enter
 * records the view, lists the enabled components that would compete with the free camera and
 * disables them; Leave works back through the same list, so a component that was already off stays
 * off. Save hands a request to the renderer, and AwaitPhoto polls frame by frame for its result.
 * The active flag decides which calls take effect: a second Enter or Leave in a row does nothing.
 */
#include "game/player/PhotoMode.h"

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Photo.h"
#include "engine/ui/Elements.h"
#include "game/player/Controller.h"
#include "game/race/CarDrive.h"
#include "game/state/Language.h"
#include "game/state/SaveKeys.h"

namespace portlot {

void PhotoMode::OnCreate() {
  if (!Camera) Camera = engine::GetWorld().FindWithTag("MainCamera");
  ShowButtons();
}

void PhotoMode::ShowButtons() {
  if (EnterButton) EnterButton->SetActive(!active);
  if (LeaveButton) LeaveButton->SetActive(active);
  if (SaveButton) SaveButton->SetActive(active);
}

// Everything of the interface below the photo buttons' layer stays as it is, only undrawn, so
// every menu is back as it was on the way out.
void PhotoMode::HideInterface(bool hidden) {
  if (engine::Scene* scene = engine::GetWorld().Current()) scene->interfaceFloor = hidden ? engine::kLayerPhoto : 0;
}

void PhotoMode::Save() {
  if (!active) return;
  const std::filesystem::path folder = engine::render::PhotoFolder(
      engine::Engine::Current().SaveDir(), [](const char* name) -> const char* { return std::getenv(name); });
  const std::string stem = "Portlot-" + engine::files::LocalStamp(engine::files::StampFormat::kFileName);
  StartRoutine(AwaitPhoto(engine::render::RequestPhoto(folder, stem)));
}

// The photo is written as the next frame is drawn; the banner then says where, or why not.
engine::Routine PhotoMode::AwaitPhoto(int request) {
  // The deadline is fixed before the first wait: with a limit of 2 seconds, a request made at time
  // 10 is given up at the first frame from time 12 on.
  const double until = engine::GetTime().time + kDrawnWithin;
  const Lang lang = LangOf(engine::Prefs().GetString(keys::kLanguage));
  for (;;) {
    co_await engine::NextFrame();
    // The latest photo may belong to an earlier request, so its number must match before the
    // result is announced.
    if (auto photo = engine::render::LastPhoto(); photo && photo->request == request) {
      if (photo->error.empty()) {
        lastPhoto = photo->file.string();
        engine::DebugLog("photo: " + lastPhoto);
        Announce(lang, "photoSavedPrefix", lastPhoto);
      } else {
        engine::DebugLog("photo: " + photo->error);
        Announce(lang, "photoNotSavedPrefix", photo->error);
      }
      co_return;
    }
    // Tested after the result, so a photo finished in this frame is still announced although its
    // request is no longer pending.
    if (!engine::render::PhotoRequested()) co_return;  // a newer press took its place
    if (engine::GetTime().time >= until) {
      Announce(lang, "photoNotSavedPrefix", Say("photoNeedsScreen", lang).value_or(""));
      co_return;
    }
  }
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
        // The vertical speed is kept, so a character caught in mid-air goes on rising or falling
        // while its sideways motion ends.
        if (walk->rig) walk->rig->velocity = {0.0f, walk->rig->velocity.y, 0.0f};
      } else if (auto* drive = dynamic_cast<CarDrive*>(c.get()); drive && drive->enabled) {
        paused_.emplace_back(drive);
        if (drive->car) {
          // Set by hand because the drive, once disabled, is not there to replace the values of
          // its last step.
          drive->car->engineForce = 0.0f;
          drive->car->brake = drive->brakeForce;
        }
      }
    }
  }
  for (auto& c : paused_)
    c->enabled = false;
  // Added on the first entry and reused later, so repeated entries do not pile up controllers.
  // This comes after the loop over the camera's components, whose list it extends.
  if (!free_) free_ = &camera.Add<CameraController>();
  free_->speed = speed;
  free_->xSensitivity = xSensitivity;
  free_->ySensitivity = ySensitivity;
  free_->enabled = true;
  // ShowButtons reads this flag, so it must change first.
  active = true;
  ShowButtons();
  HideInterface(true);
}

void PhotoMode::Leave() {
  if (!active) return;
  if (free_) free_->enabled = false;
  // The recorded view goes back before the paused components are enabled, so the rig resumes from
  // that pose and not from where the free camera ended.
  if (Camera) {
    Camera->SetPosition(position_);
    Camera->SetRotation(rotation_);
  }
  // A reference that has become empty since Enter is passed over.
  for (auto& c : paused_)
    if (c) c->enabled = true;
  paused_.clear();
  active = false;
  ShowButtons();
  HideInterface(false);
}

namespace {
const auto reflectedPhotoMode = engine::Reflect<PhotoMode>("PhotoMode")
                                    .Field("Camera", &PhotoMode::Camera)
                                    .Field("speed", &PhotoMode::speed)
                                    .Field("xSensitivity", &PhotoMode::xSensitivity)
                                    .Field("ySensitivity", &PhotoMode::ySensitivity)
                                    .Field("active", &PhotoMode::active)
                                    .Field("EnterButton", &PhotoMode::EnterButton)
                                    .Field("LeaveButton", &PhotoMode::LeaveButton)
                                    .Field("SaveButton", &PhotoMode::SaveButton)
                                    .Field("lastPhoto", &PhotoMode::lastPhoto)
                                    .Method("Toggle", &PhotoMode::Toggle)
                                    .Method("Enter", &PhotoMode::Enter)
                                    .Method("Leave", &PhotoMode::Leave)
                                    .Method("Save", &PhotoMode::Save);
}

}  // namespace portlot
