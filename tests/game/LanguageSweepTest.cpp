// Every fixed text of every scene comes in both languages and follows the player's language: a
// walk over every label, button, 3D label, dropdown and input field of every scene, built in
// English and in Russian and switched from one to the other, that finds none missing.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Elements.h"
#include "game/content/Content.h"
#include "game/ui/TMPLanguage.h"
#include "game/ui/TextLanguage.h"
#include "tests/support/FalseWarnings.h"
#include "tests/support/TestEngine.h"

namespace {

// Names the game writes the same in both languages: each language's own name on its button, the
// two services the links lead to.
const std::set<std::string> kNames{"English", "Русский", "YouTube", "Discord"};

// A word of the other language: two or more Latin letters in Russian, two or more Cyrillic
// letters in English, other than the names above, the cars' names (the same in both languages),
// plates' letters (single letters, or up to three capitals) and file names.
std::string ForeignWord(std::string text, bool russian) {
  for (const auto& car : portlot::content::Get().cars)
    for (size_t at; (at = text.find(car.name)) != std::string::npos;) {
      PORTLOT_FALSE_WRESTRICT_BEGIN
      text.replace(at, car.name.size(), " ");
      PORTLOT_FALSE_WRESTRICT_END
    }
  static const std::regex plate("\\b[A-Z]{2,3}\\b");
  text = std::regex_replace(text, plate, " ");
  static const std::regex fileName("[A-Za-z0-9_-]+\\.[A-Za-z]{2,4}\\b");  // "portlot-save.json"
  text = std::regex_replace(text, fileName, " ");
  static const std::regex latin("[A-Za-z]{2,}");
  static const std::regex cyrillic("(?:[\\xD0\\xD1][\\x80-\\xBF]){2,}");
  const std::regex& foreign = russian ? latin : cyrillic;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), foreign); it != std::sregex_iterator(); ++it)
    if (!kNames.count(it->str())) return it->str();
  return "";
}

bool HasLetters(const std::string& text) {
  static const std::regex letter("[A-Za-z]|[\\xD0\\xD1][\\x80-\\xBF]");
  return std::regex_search(text, letter);
}

// One text element of a scene: what it shows now, and the two texts of its language component.
struct Element {
  std::string shown;
  bool shownNow = false;  // its object is shown, so its language component ran this frame
  const portlot::TextLanguage* text = nullptr;
  const portlot::TMPLanguage* text3D = nullptr;
  bool composedAtCreation = false;
};

std::string ShownText(const engine::Object& o, bool& found) {
  found = true;
  if (auto* l = o.Get<engine::Label>()) return l->text;
  if (auto* b = o.Get<engine::Button>()) return b->text;
  if (auto* l = o.Get<engine::Label3D>()) return l->text;
  if (auto* d = o.Get<engine::Dropdown>()) {
    std::string all;
    for (const std::string& option : d->options)
      all += (all.empty() ? "" : "\n") + option;
    return all;
  }
  if (auto* f = o.Get<engine::InputField>()) return f->placeholder;  // what it types is the player's
  found = false;
  return "";
}

// Containers compose their texts in the language they were created in; they follow a switch at
// their next creation, not in the next frame.
bool ComposesAtCreation(const engine::Object& o) {
  for (const engine::Object* at = &o; at; at = at->Parent())
    for (const auto& c : at->Components())
      if (c->ClassName() == "Container" || c->ClassName() == "ContainerEx") return true;
  return false;
}

void Collect(const engine::Object& o, std::map<std::string, Element>& out) {
  if (o.IsDestroyed()) return;
  bool found = false;
  const std::string shown = ShownText(o, found);
  if (found) {
    Element e;
    e.shown = shown;
    e.shownNow = o.ActiveInHierarchy();
    e.text = o.Get<portlot::TextLanguage>();
    e.text3D = o.Get<portlot::TMPLanguage>();
    e.composedAtCreation = ComposesAtCreation(o);
    out[o.Path()] = e;
  }
  for (const auto& child : o.Children())
    Collect(*child, out);
}

void ShowAll(engine::Object& o) {
  o.SetActive(true);
  for (const auto& child : o.Children())
    ShowAll(*child);
}

std::map<std::string, Element> Elements(engine::Engine& engine) {
  std::map<std::string, Element> out;
  for (const auto& root : engine.world.Current()->Roots())
    Collect(*root, out);
  return out;
}

// A scene built with the stored language `built`, then switched to the other one.
struct SceneRun {
  testing_support::TestEngine t;
  std::map<std::string, Element> atBuild, afterSwitch;
  SceneRun(const std::string& scene, bool russian) {
    t->store().SetString("Language", russian ? "Russian" : "English");
    EXPECT_TRUE(t->world.LoadSceneNow(scene)) << scene;
    t.Frames(2);
    atBuild = Elements(*t.engine);
    // The switch, with every panel opened, so that hidden texts are seen too.
    t->store().SetString("Language", russian ? "English" : "Russian");
    for (const auto& root : t->world.Current()->Roots())
      ShowAll(*root);
    t.Frames(2);
    afterSwitch = Elements(*t.engine);
  }
};

TEST(LanguageSweepTest, EveryFixedTextOfEverySceneIsInBothLanguagesAndFollowsASwitch) {
  // Every playing scene holds a language manager; scenes that tests build for themselves do not.
  std::set<std::string> walked;
  for (const std::string& scene : engine::World::SceneNames()) {
    SCOPED_TRACE("scene " + scene);
    SceneRun english(scene, false);
    if (english.t->world.ComponentsOfClass("LocalizationManager").empty()) continue;
    walked.insert(scene);
    SceneRun russian(scene, true);
    for (const auto& [path, e] : english.atBuild) {
      auto other = russian.atBuild.find(path);
      if (e.text || e.text3D) {
        // Placed in both languages: both texts there, each in its own language.
        const std::string& ru = e.text ? e.text->textRu : e.text3D->textRu;
        const std::string& en = e.text ? e.text->textEng : e.text3D->textEng;
        EXPECT_FALSE(ru.empty()) << path << " has no Russian text";
        EXPECT_FALSE(en.empty()) << path << " has no English text";
        EXPECT_EQ(ForeignWord(ru, true), "") << path << ": the Russian text \"" << ru << "\" is not Russian";
        EXPECT_EQ(ForeignWord(en, false), "") << path << ": the English text \"" << en << "\" is not English";
        continue;
      }
      if (!HasLetters(e.shown) || other == russian.atBuild.end()) continue;
      // Not placed in both languages: then the game composes it in the player's language.
      EXPECT_EQ(ForeignWord(e.shown, false), "") << path << " shows \"" << e.shown << "\" in English";
      EXPECT_EQ(ForeignWord(other->second.shown, true), "")
          << path << " shows \"" << other->second.shown << "\" in Russian";
      EXPECT_NE(e.shown, other->second.shown)
          << path << ": the fixed text \"" << e.shown << "\" is in one language only";
    }
    // After a switch, every text speaks the new language by the next frame.
    for (const SceneRun* run : {&english, &russian}) {
      const bool nowRussian = run == &english;
      for (const auto& [path, e] : run->afterSwitch) {
        if (!e.shownNow || e.composedAtCreation) continue;
        EXPECT_EQ(ForeignWord(e.shown, nowRussian), "")
            << path << " still shows \"" << e.shown << "\" after the switch to "
            << (nowRussian ? "Russian" : "English");
      }
    }
  }
  // The walk saw every place of the terminal and the driving scene.
  for (const auto& place : portlot::content::Get().places)
    EXPECT_TRUE(walked.count(place.scene)) << place.scene;
  EXPECT_TRUE(walked.count("Port_race"));
}

}  // namespace
