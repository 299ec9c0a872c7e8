/*
 * Sets the linked image's colour to opaque black once, on creation; an unset link is skipped.
 */
#include "game/garage/CarIMGSet.h"

#include "engine/core/Reflection.h"

namespace portlot::garage {

void CarIMGSet::OnCreate() {
  if (Image) Image->color = {0.0f, 0.0f, 0.0f, 1.0f};
}

namespace {
const auto reflectedCarIMGSet = engine::Reflect<CarIMGSet>("CarIMGSet").Field("Image", &CarIMGSet::Image);
}

}  // namespace portlot::garage
