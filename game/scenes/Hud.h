#pragma once
// The parts every playing scene shows: the wallet labels (coins, crystals, keys), the banner and
// the marathon with the timed income.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/ui/Elements.h"

namespace portlot::scenes {

// The player chose Russian (the stored language); scenes build their texts in it.
bool InRussian();
// A menu or button text from the content, in the player's language.
std::string Caption(std::string_view key);
// A rectangle centred on the screen's middle, offset by (x, y) reference pixels.
engine::UiRect Centre(float x, float y, float w, float h);
// A screen button as a child of `parent`.
engine::Button& AddButton(engine::Object& parent, std::string name, std::string text,
                          const engine::UiRect& rect);

// What the renderer draws for `o`: a procedural shape with its colour and size.
engine::Object& AddLook(engine::Object& o, const char* shape, glm::vec3 color, glm::vec3 size);

// A screen label as a child of `parent`.
engine::Label& AddLabel(engine::Object& parent, std::string name, std::string text,
                        const engine::UiRect& rect, float fontSize = 36.0f);

// Creates the root "Canvas"-style HUD object `name` holding the wallet labels, the banner and the
// marathon (see Marathon.h).
engine::Object& BuildHud(engine::Scene& scene, const std::string& name = "Hud");

}  // namespace portlot::scenes
