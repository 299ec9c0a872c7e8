#pragma once
// Photo mode: a key (P) and a screen button switch between the scene's own camera and a free
// camera (CameraController) that flies from where the view was, and back. While the free
// camera flies, the character or the car stands still and the scene's camera rig rests; on the
// way back the view returns to where it was and the rig takes over again. While it flies the
// interface is hidden but the way back, the "Save photo" button and the banner; a photo is the
// scene as the next frame draws it, without the interface, in the player's pictures folder, and
// the banner says where.
#include <string>
#include <vector>

#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/player/CameraController.h"

namespace portlot {

class PhotoMode : public engine::Component {
 public:
  engine::Ref<engine::Object> Camera;  // the scene's camera; found by its tag when not wired
  float speed = 0.0f;                  // the free camera's, from content
  float xSensitivity = 0.0f;
  float ySensitivity = 0.0f;
  bool active = false;
  // The screen's two buttons: "Photo" while the scene's camera is on, and the way back while the
  // free camera flies, so the player always sees which mode is on and how to leave it.
  engine::Ref<engine::Object> EnterButton;
  engine::Ref<engine::Object> LeaveButton;
  engine::Ref<engine::Object> SaveButton;
  std::string lastPhoto;                       // the file the latest photo went to
  static constexpr double kDrawnWithin = 2.0;  // seconds a photo may wait for a drawn frame

  void OnCreate() override;
  void OnFrame() override;

  void Toggle();
  void Enter();
  void Leave();
  void Save();

 private:
  void ShowButtons();
  void HideInterface(bool hidden);
  engine::Routine AwaitPhoto(int request);

  engine::Ref<CameraController> free_;
  std::vector<engine::Ref<engine::Component>> paused_;
  glm::vec3 position_{0.0f};
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace portlot
