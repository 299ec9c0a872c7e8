/*
 * Builds the root "Drive" in two forms, each with a corner button bound by method name to a Drive
 * component on that root. AddDriveGate also makes a message panel and hands it to the component;
 * AddDriveExit makes none and leaves Oshibka as Drive itself sets it.
 */
#include "game/scenes/DriveGate.h"

#include "engine/ui/Elements.h"
#include "game/content/Content.h"
#include "game/scenes/Hud.h"
#include "game/state/Language.h"
#include "game/terminal/Drive.h"

namespace portlot::scenes {

using engine::Object;
using engine::UiRect;

namespace {
// Under the terminal's and the marathon's buttons at the top left.
const UiRect kGateButton{{0.0f, 0.0f}, {0.0f, 0.0f}, {40.0f, 280.0f}, {320.0f, 90.0f}};
}  // namespace

Object& AddDriveGate(engine::Scene& scene) {
  Object& root = scene.CreateObject("Drive");
  auto& drive = root.Add<Drive>();
  AddCaptionButton(root, "DriveButton", content::text::kDrive, kGateButton).Bind(drive, "Upravluat");

  // The locked gate's message, in the player's language, with its close button.
  Object& panel = root.AddChild("Oshibka");
  auto& back = panel.Add<engine::Panel>();
  back.rect = Centre(0, 0, 1000, 420);
  back.color = {0.12f, 0.05f, 0.05f, 0.95f};
  // Localize runs the lambda once per language, so ShownLanguage() has to be asked inside it.
  // Asked outside, both stored texts would carry the ordinal of the language shown while the scene
  // is built.
  Localize(AddLabel(panel, "Text", "", Centre(0, -70, 900, 200), 44), [] {
    const int prize = Drive::kDrivePrize;
    return Fill(Fill(Caption(content::text::kDriveLocked), "n", std::to_string(prize)), "nth",
                Ordinal(prize, ShownLanguage()));
  });
  AddCaptionButton(panel, "Close", content::text::kClose, Centre(0, 120, 400, 90)).Bind(drive, "CloseOshibka");
  panel.SetActive(false);
  drive.Oshibka = &panel;
  return root;
}

Object& AddDriveExit(engine::Scene& scene) {
  Object& root = scene.CreateObject("Drive");
  auto& drive = root.Add<Drive>();
  AddCaptionButton(root, "ExitButton", content::text::kDriveExit, kGateButton).Bind(drive, "Exit");
  return root;
}

}  // namespace portlot::scenes
