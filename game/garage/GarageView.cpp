#include "game/garage/GarageView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace portlot::garage {

void GarageView::OnCreate() {
  Place();
}

// The row runs toward -x on the screen's right: a key or a stick to the right moves the view
// to higher bay numbers, and a drag pulls the row along under the finger.
void GarageView::OnFrame() {
  const engine::Input& input = engine::GetInput();
  const float dt = static_cast<float>(engine::GetTime().deltaTime);
  along -= input.GetAxis(engine::kAxisHorizontal) * speed * dt;
  along += input.GetAxis(engine::kAxisMouseX) * dragMetres;
  Place();
}

void GarageView::Place() {
  if (!std::isfinite(along)) along = maxAlong;
  along = std::clamp(along, minAlong, maxAlong);
  engine::Object& camera = GetObject();
  glm::vec3 p = camera.localPosition;
  p.x = along;
  camera.localPosition = p;
  // Each button sits under its bay as the camera sees it, left of the middle for higher x.
  for (size_t i = 0; i < Buttons.size() && i < bayAlong.size(); ++i)
    if (engine::Button* b = Buttons[i].Get()) b->rect.position.x = (along - bayAlong[i]) * buttonsPerMetre;
}

namespace {
const auto reflectedGarageView = engine::Reflect<GarageView>("GarageView")
                                     .Field("along", &GarageView::along)
                                     .Field("minAlong", &GarageView::minAlong)
                                     .Field("maxAlong", &GarageView::maxAlong)
                                     .Field("speed", &GarageView::speed);
}

}  // namespace portlot::garage
