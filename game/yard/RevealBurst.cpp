#include "game/yard/RevealBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/render/MeshLook.h"
#include "game/player/CameraOrbit.h"

namespace portlot {

namespace {

void Show(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

// One of the reveal's lights, hidden until its moment.
engine::Object& MakeLight(engine::Object& car, const char* name, const char* shape, Rarity r, glm::vec3 size,
                          glm::vec3 at) {
  engine::Object& o = car.AddChild(name);
  o.localPosition = at;
  auto& look = o.Add<engine::MeshLook>();
  look.shape = shape;
  look.color = glm::vec3(RarityColor(r));
  look.size = size;
  o.SetActive(false);
  return o;
}

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void RevealBurst::Play(int tierOfCar) {
  tier = std::clamp(tierOfCar, 0, kRarityCount - 1);
  const Rarity r = static_cast<Rarity>(tier);
  ++plays_;
  if (Car) {
    // In the container's frame (the car stands at its origin): the rays leave the doorway, the
    // ring rises in front of it.
    Light = &MakeLight(*Car, "Light", "burst", r, {3.4f, 2.2f, 2.2f}, {0.0f, 1.3f, -3.12f});
    if (IsTopClass(r)) Sparks = &MakeLight(*Car, "Sparks", "sparks", r, {1.0f, 3.2f, 1.0f}, {0.0f, 0.3f, -3.9f});
  }
  StartRoutine(Shine(r));
  if (IsTopClass(r)) StartRoutine(Rise(r));
  // A worker at the doors stands between the camera and the car: the camera looks over them.
  engine::Object* player = engine::GetWorld().FindWithTag("Player");
  engine::Object* camera = engine::GetWorld().FindWithTag("MainCamera");
  CameraOrbit* orbit = camera ? camera->Get<CameraOrbit>() : nullptr;
  if (player && Spot && orbit && orbit->enabled) {
    const glm::vec3 at = player->Position(), spot = Spot->Position();
    if (glm::length(glm::vec2(at.x - spot.x, at.z - spot.z)) <= kAtTheDoors) orbit->LookOver(kLookOverSeconds);
  }
}

// The rays flash out of the doorway as the doors swing, then draw back into it.
engine::Routine RevealBurst::Shine(Rarity r) {
  const int play = plays_;
  co_await engine::Wait(kLightAfter);
  if (play != plays_) co_return;
  if (auto* source = GetObject().Get<engine::AudioSource>())
    source->PlayOneShot(engine::AudioClip{RarityClip(r), 1.6f});
  Show(Light.Get(), true);
  const double start = engine::GetTime().time;
  for (;;) {
    const float t = static_cast<float>((engine::GetTime().time - start) / kLightSeconds);
    if (t >= 1.0f || play != plays_ || !Light) break;
    // Quick out, slow back: the flash is the moment, the fading glow keeps it a little.
    const float size = t < 0.2f ? Smooth(t / 0.2f) : 1.0f - Smooth((t - 0.2f) / 0.8f) * 0.85f;
    Light->localScale = glm::vec3(size);
    co_await engine::NextFrame();
  }
  if (play == plays_) Show(Light.Get(), false);
}

// The sparks rise round the car, turning, and fade at the top.
engine::Routine RevealBurst::Rise(Rarity) {
  const int play = plays_;
  co_await engine::Wait(kLightAfter);
  if (play != plays_ || !Sparks) co_return;
  Show(Sparks.Get(), true);
  const glm::vec3 base = Sparks->localPosition;
  const double start = engine::GetTime().time;
  for (;;) {
    const float t = static_cast<float>((engine::GetTime().time - start) / kSparksSeconds);
    if (t >= 1.0f || play != plays_ || !Sparks) break;
    Sparks->localPosition = base + glm::vec3(0.0f, 2.6f * Smooth(t), 0.0f);
    Sparks->SetEulerAngles({0.0f, 300.0f * t, 0.0f});
    Sparks->localScale = glm::vec3(t < 0.75f ? 1.0f : 1.0f - Smooth((t - 0.75f) / 0.25f));
    co_await engine::NextFrame();
  }
  if (Sparks) {
    Sparks->localPosition = base;
    if (play == plays_) Show(Sparks.Get(), false);
  }
}

namespace {
const auto reflectedRevealBurst = engine::Reflect<RevealBurst>("RevealBurst")
                                      .Field("Car", &RevealBurst::Car)
                                      .Field("Light", &RevealBurst::Light)
                                      .Field("Sparks", &RevealBurst::Sparks)
                                      .Field("Spot", &RevealBurst::Spot)
                                      .Field("tier", &RevealBurst::tier)
                                      .Method("Play", &RevealBurst::Play);
}

}  // namespace portlot
