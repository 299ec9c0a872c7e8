// The menus' services: memory-hard hashes, the settings file's checks, the shipped promo codes'
// entries and the tool that makes them, the system language from the locale, the sound volume,
// and the settings panel's rows.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Secret.h"
#include "engine/platform/Services.h"
#include "engine/ui/Elements.h"
#include "game/content/Content.h"
#include "game/state/SaveKeys.h"
#include "game/ui/LocalizationManager.h"
#include "game/ui/SoundVolume.h"
#include "game/ui/TextLanguage.h"
#include "tests/support/TestEngine.h"

namespace {

namespace content = portlot::content;
using Json = nlohmann::json;

// The content folder in the source tree. It differs from PORTLOT_TEST_CONTENT_DIR in the promo
// codes' hashes, so checks on the shipped codes must load this one. Tests that need broken
// settings copy it to a temporary folder and write there.
const std::filesystem::path kSourceContent = std::filesystem::path(PORTLOT_SOURCE_DIR) / "content";

// Binary mode keeps line ends as they are in the file. A file that can't be opened reads as an
// empty string, so a wrong path shows up later, as a JSON parse error or a failed comparison.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Walks one hash through its whole life: made, matched, made again with another salt, read back
// for its costs, then damaged in one way at a time.
TEST(SecretTest, AHashKnowsItsTextExactlyAndCarriesItsCosts) {
  // The least costs keep the many checks below quick: one pass over 8 KiB, which is the m=8,t=1 of
  // the expected prefix.
  const engine::HashCosts least = engine::MinimumHashCosts();
  const std::string hash = engine::HashSecret("harbour", least);
  EXPECT_TRUE(hash.starts_with("$argon2id$v=19$m=8,t=1,p=1$")) << hash;
  EXPECT_TRUE(engine::MatchesSecret(hash, "harbour"));
  // Matching neither folds case nor trims: a changed capital, a space at either end, a letter
  // short or a letter too many all fail.
  for (const char* other : {"HARBOUR", "Harbour", " harbour", "harbour ", "harbou", "harbourr", ""})
    EXPECT_FALSE(engine::MatchesSecret(hash, other)) << other;
  // The length of 8 takes in the zero byte after the seven letters. Passed as a plain C string,
  // the text would end at that byte and match.
  EXPECT_FALSE(engine::MatchesSecret(hash, std::string_view("harbour\0", 8)));
  // A fresh salt each time: the same text never hashes alike, and each hash knows it.
  const std::string again = engine::HashSecret("harbour", least);
  EXPECT_NE(again, hash);
  EXPECT_TRUE(engine::MatchesSecret(again, "harbour"));

  // Passes come first, then memory in bytes. The hash string counts memory in KiB, so 32 * 1024
  // bytes is written as m=32 and must come back as 32768, not 32.
  const engine::HashCosts dearer{3, 32 * 1024};
  const auto costs = engine::CostsOfSecret(engine::HashSecret("quay", dearer));
  ASSERT_TRUE(costs);
  EXPECT_EQ(costs->passes, 3u);
  EXPECT_EQ(costs->memoryBytes, 32u * 1024);
  EXPECT_EQ(engine::InteractiveHashCosts().passes, 2u);
  EXPECT_EQ(engine::InteractiveHashCosts().memoryBytes, size_t{64} << 20);

  // Anything that is not a whole Argon2id string of one lane is no hash: no match, no costs.
  const std::string body = hash.substr(std::string("$argon2id$v=19$m=8,t=1,p=1$").size());
  // The entries with a changed prefix keep the good salt and digest in `body`, so only the prefix
  // can be at fault: another variant, version or lane count, a leading zero, a missing or
  // overflowing number, costs in the wrong order. The later ones damage the whole string. Index 30
  // lies in the salt, as the prefix is 27 characters long, and '!' is no base64 character. Index
  // 20 puts a zero byte between "t" and "=", where a C-string parser would stop.
  const std::string bad[] = {
      "",
      "harbour",
      "50bb1ad31b0aa3d93ec66c33f43e6938756b841aff3a223ff9185439b6b2606f",
      "$argon2i$v=19$m=8,t=1,p=1$" + body,
      "$argon2id$v=16$m=8,t=1,p=1$" + body,
      "$argon2id$v=19$m=8,t=1,p=2$" + body,
      "$argon2id$v=19$m=08,t=1,p=1$" + body,
      "$argon2id$v=19$m=,t=1,p=1$" + body,
      "$argon2id$v=19$m=99999999999,t=1,p=1$" + body,
      "$argon2id$v=19$t=1,m=8,p=1$" + body,
      hash.substr(0, hash.size() - 5),
      hash + "$",
      hash + std::string(200, 'A'),
      hash.substr(0, 30) + "!" + hash.substr(31),
      std::string(hash).insert(20, 1, '\0'),
  };
  // Both functions are asked, since each takes the raw string and must refuse it by itself.
  for (const std::string& b : bad) {
    EXPECT_FALSE(engine::CostsOfSecret(b)) << b;
    EXPECT_FALSE(engine::MatchesSecret(b, "harbour")) << b;
  }
}

// The shipped codes are known by their hashes alone (no test holds a code): four entries of the
// shipped table's keys, sums and messages, each a well-formed hash at the shipped costs or dearer.
TEST(PromoSecretsTest, TheShippedEntriesAreHashesAtFullCost) {
  const content::Content shipped = content::Load(kSourceContent);
  struct Entry {
    const char* keyPrefix;
    int coins;
    const char* message;
  };
  const Entry expected[] = {
      {"promo_", 15'000'000, "Вы успешно активировали промокод"},
      {"promo_", 10'000'000, "Вы успешно активировали промокод (+10.000.000$)"},
      {"", 15'000'000, "Вы успешно активировали промокод (+15.000.000$)"},
      {"", 5'000'000, "Вы успешно активировали промокод (+5.000.000$)"},
  };
  // Stops the test on a wrong count, because the loop indexes the shipped codes by the expected
  // table's size. The comparison goes by position, so a mere reordering of the codes fails too.
  ASSERT_EQ(shipped.settings.promoCodes.size(), std::size(expected));
  const engine::HashCosts full = engine::InteractiveHashCosts();
  for (size_t i = 0; i < std::size(expected); ++i) {
    const content::PromoCode& code = shipped.settings.promoCodes[i];
    const auto costs = engine::CostsOfSecret(code.hash);
    ASSERT_TRUE(costs) << "code " << i + 1;
    // At least, not equal: a code may be hashed at higher costs than the interactive ones (2
    // passes over 64 MiB), but not at lower.
    EXPECT_GE(costs->passes, full.passes) << "code " << i + 1;
    EXPECT_GE(costs->memoryBytes, full.memoryBytes) << "code " << i + 1;
    EXPECT_EQ(code.keyPrefix, expected[i].keyPrefix) << "code " << i + 1;
    EXPECT_EQ(code.coins, expected[i].coins) << "code " << i + 1;
    EXPECT_EQ(code.message, expected[i].message) << "code " << i + 1;
  }
  EXPECT_EQ(shipped.settings.promoUsedMessage, "Вы уже активировали данный промокод");

  // The tests' content is the shipped one but for the codes.
  Json tests = Json::parse(ReadAll(std::filesystem::path(PORTLOT_TEST_CONTENT_DIR) / "settings.json"));
  Json ships = Json::parse(ReadAll(kSourceContent / "settings.json"));
  ASSERT_EQ(tests["promoCodes"].size(), ships["promoCodes"].size());
  for (size_t i = 0; i < ships["promoCodes"].size(); ++i) {
    // Each hash must differ between the two files and is then taken out of both. The comparison
    // after the loop therefore covers every other key of the whole file, not just the promo codes.
    EXPECT_NE(tests["promoCodes"][i]["hash"], ships["promoCodes"][i]["hash"]);
    tests["promoCodes"][i].erase("hash");
    ships["promoCodes"][i].erase("hash");
  }
  EXPECT_EQ(tests, ships);
}

// The maintainers' tool reads the code from standard input and prints its hash; a text that is
// not of a code's form gets no hash.
TEST(PromoSecretsTest, TheHashToolHashesACodeFromStandardInput) {
  testing_support::TempDir dir;
  // Runs the tool through the shell with its three streams tied to files in `dir`, and returns the
  // exit status and what it printed. Each call overwrites the files, so "err" holds the messages
  // of the latest run only.
  auto run = [&](const std::string& input, const std::string& options) {
    // The unnamed stream closes at the end of this statement, so the input is on disk before the
    // command starts.
    std::ofstream(dir.Path() / "in", std::ios::binary) << input;
    const std::string command = std::string("'") + PORTLOT_PROMO_HASH + "' " + options + " < '" +
                                (dir.Path() / "in").string() + "' > '" + (dir.Path() / "out").string() + "' 2> '" +
                                (dir.Path() / "err").string() + "'";
    const int status = std::system(command.c_str());
    // An exit status can be read only after a normal exit; any other end gives -1, which no check
    // here expects.
    return std::pair{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(dir.Path() / "out")};
  };
  const auto [ok, printed] = run("harbour\n", "--test");
  ASSERT_EQ(ok, 0) << ReadAll(dir.Path() / "err");
  ASSERT_FALSE(printed.empty());
  ASSERT_EQ(printed.back(), '\n');
  // The printed line break has to go: a hash with anything after it is not a whole hash and would
  // match nothing.
  const std::string hash = printed.substr(0, printed.size() - 1);
  EXPECT_TRUE(engine::MatchesSecret(hash, "harbour")) << hash;
  EXPECT_EQ(engine::CostsOfSecret(hash)->passes, engine::MinimumHashCosts().passes);
  // Must come before the next run, which overwrites "err".
  EXPECT_NE(ReadAll(dir.Path() / "err").find("one check: "), std::string::npos);
  // A Windows line end is not part of the code. The salt is fresh, so the two outputs can't be
  // compared as text; hashes of equal costs are equally long, so cutting at the first one's length
  // drops the line break.
  EXPECT_TRUE(engine::MatchesSecret(run("harbour\r\n", "--test").second.substr(0, hash.size()), "harbour"));

  // A capital, too few letters, too many, a space inside, and no code at all: each ends with
  // status 2 and prints nothing, so a script can't take an error for a hash.
  for (const char* wrong : {"Harbour\n", "harb\n", "harbourharbour\n", "har bour\n", "\n", ""}) {
    const auto [status, out] = run(wrong, "--test");
    EXPECT_EQ(status, 2) << wrong;
    EXPECT_EQ(out, "") << wrong;
  }
  // The code itself is good here, so the status 2 comes from the unknown option.
  EXPECT_EQ(run("harbour\n", "--fast").first, 2);
}

// settings.json broken in one place: the loader names the entry and what is wrong.
TEST(SettingsContentTest, BrokenSettingsNameTheEntry) {
  struct Case {
    const char* what;
    std::function<void(Json&)> breakIt;
    const char* expected;
  };
  // Each case makes one change to a good file and gives the start of the message expected for it.
  // Entries are counted from 0, and a repeated hash is reported at the later of the two.
  const Case cases[] = {
      {"no links", [](Json& s) { s.erase("links"); }, "settings.json: links: missing"},
      {"plain http", [](Json& s) { s["links"]["youTube"] = "http://example.org"; },
       "settings.json: links.youTube: must be an https:// address"},
      {"not an address", [](Json& s) { s["links"]["discord"] = "file:///etc/passwd"; },
       "settings.json: links.discord: must be an https:// address"},
      {"space in an address", [](Json& s) { s["links"]["discord"] = "https://a b"; },
       "settings.json: links.discord: must not hold spaces"},
      {"no codes", [](Json& s) { s["promoCodes"] = Json::array(); },
       "settings.json: promoCodes: needs at least one code"},
      {"an old digest", [](Json& s) { s["promoCodes"][1]["hash"] = std::string(64, 'a'); },
       "settings.json: promoCodes[1].hash: must be an Argon2id hash"},
      {"no hash", [](Json& s) { s["promoCodes"][0].erase("hash"); }, "settings.json: promoCodes[0].hash: missing"},
      {"too dear a hash",
       [](Json& s) {
         // Only the memory changes, to 1048576 KiB, which is 1 GiB. Everything from "t=" on is
         // kept, so the hash stays well formed, its 2 passes appear in the message, and the
         // refusal is about cost rather than form.
         std::string hash = s["promoCodes"][2]["hash"];
         s["promoCodes"][2]["hash"] = "$argon2id$v=19$m=1048576," + hash.substr(hash.find("t="));
       },
       "settings.json: promoCodes[2].hash: asks too much of one check (2 passes over 1048576 KiB"},
      {"hash twice", [](Json& s) { s["promoCodes"][2]["hash"] = s["promoCodes"][0]["hash"]; },
       "settings.json: promoCodes[2].hash: is already promoCodes[0]"},
      {"negative coins", [](Json& s) { s["promoCodes"][3]["coins"] = -5; },
       "settings.json: promoCodes[3].coins: must be from 0"},
      {"prefix missing", [](Json& s) { s["promoCodes"][0].erase("keyPrefix"); },
       "settings.json: promoCodes[0].keyPrefix: missing"},
      {"no used message", [](Json& s) { s.erase("promoUsedMessage"); }, "settings.json: promoUsedMessage: missing"},
  };
  const Json good = Json::parse(ReadAll(kSourceContent / "settings.json"));
  for (const Case& c : cases) {
    // A new folder for each case, filled with the good content, so that settings.json is the only
    // file that can make the load fail.
    testing_support::TempDir dir;
    for (const auto& entry : std::filesystem::directory_iterator(kSourceContent))
      std::filesystem::copy(entry.path(), dir.Path() / entry.path().filename());
    // A copy, so that one case's damage does not reach the next.
    Json broken = good;
    c.breakIt(broken);
    std::ofstream(dir.Path() / "settings.json") << broken.dump(2);
    try {
      content::Load(dir.Path());
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const content::ContentError& e) {
      // Only the start is compared, which leaves the rest of a message, such as the upper limit
      // for coins, free to change.
      EXPECT_TRUE(std::string_view(e.what()).starts_with(c.expected)) << c.what << ": " << e.what();
    }
  }
  // Keys the menus do not read (the adverts' identifiers, say) are left to their readers.
  testing_support::TempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(kSourceContent))
    std::filesystem::copy(entry.path(), dir.Path() / entry.path().filename());
  Json more = good;
  more["somethingElse"] = {{"id", "x"}};
  std::ofstream(dir.Path() / "settings.json") << more.dump(2);
  // A load that refused the extra key would throw and fail the test before this comparison.
  EXPECT_EQ(content::Load(dir.Path()).settings.youTube, good["links"]["youTube"]);
}

// The desktop's system language comes from the locale SDL reads, as its language code.
TEST(PlatformTest, SystemLanguageIsTheLocalesLanguageCode) {
  // All four are cleared first, because the other three go before LANG: one left over from the
  // environment of the test run would hide the locale set below.
  const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  // Copied into strings, since a pointer from getenv may not outlive the changes below. The
  // optional tells a variable that was unset from one that was set but empty, so each is put back
  // as it was.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  for (const char* n : names) {
    const char* v = std::getenv(n);
    saved.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
    unsetenv(n);
  }
  const std::pair<const char*, const char*> cases[] = {
      {"ru_RU.UTF-8", "ru"}, {"uk_UA.UTF-8", "uk"}, {"be_BY.UTF-8", "be"}, {"en_GB.UTF-8", "en"}, {"de_DE", "de"},
  };
  // Made once, before any locale is set, so it must read the locale at each call and not keep the
  // first answer.
  engine::DesktopPlatform desktop;
  for (auto [locale, code] : cases) {
    setenv("LANG", locale, 1);
    EXPECT_EQ(desktop.SystemLanguage(), code) << locale;
  }
  // The environment belongs to the whole process, and later tests would see the change. The checks
  // above are EXPECT, not ASSERT, so that a failure still reaches this loop.
  for (auto& [n, v] : saved) {
    if (v)
      setenv(n.c_str(), v->c_str(), 1);
    else
      unsetenv(n.c_str());
  }
}

// The headless device stands in for the desktop: it has fixed answers for language and network,
// and remembers an address where the desktop would open it. Reachability names must survive the
// way to text and back, and an unknown name gives no value.
TEST(PlatformTest, HeadlessDeviceRecordsTheAddressAndReportsWhatItIsTold) {
  engine::HeadlessPlatform device;
  EXPECT_EQ(device.SystemLanguage(), "en");
  EXPECT_EQ(device.InternetReachability(), engine::Reachability::ViaLocalAreaNetwork);
  EXPECT_FALSE(device.LastUrl());
  EXPECT_TRUE(device.OpenUrl("https://example.org/a"));
  EXPECT_EQ(device.LastUrl(), "https://example.org/a");
  for (auto r : {engine::Reachability::NotReachable, engine::Reachability::ViaCarrierDataNetwork,
                 engine::Reachability::ViaLocalAreaNetwork})
    EXPECT_EQ(engine::ReachabilityFromName(engine::ReachabilityName(r)), r);
  EXPECT_FALSE(engine::ReachabilityFromName("wifi"));
}

// The sound slider: the volume is applied to every sound and stored, and a new scene starts at it.
TEST(SoundVolumeTest, TheSlidersVolumeIsStoredAndScalesEverySound) {
  testing_support::TestEngine t;
  engine::World::RegisterScene("SoundVolumeTest", [](engine::Scene& scene) {
    engine::Object& o = scene.CreateObject("Volume");
    o.Add<portlot::SoundVolume>().slider = &o.Add<engine::Slider>();
  });
  // Loads the scene afresh and runs one frame, in which the component takes up the stored volume.
  // The reference belongs to that scene, so `first` must not be used once `second` is built.
  auto build = [&]() -> portlot::SoundVolume& {
    t->world.LoadSceneNow("SoundVolumeTest");
    t.Frames(1);
    return *t->world.FindComponent<portlot::SoundVolume>();
  };
  portlot::SoundVolume& first = build();
  EXPECT_EQ(first.volume, 100);
  EXPECT_FLOAT_EQ(first.slider->value, 1.0f);
  first.slider->SetValue(0.4f);
  // The slider runs from 0 to 1 and the volume from 0 to 100: 0.4 becomes 40, and the master
  // volume is 0.4 again.
  EXPECT_EQ(first.volume, 40);
  EXPECT_FLOAT_EQ(t->audio.masterVolume, 0.4f);
  t->audio.PlayOneShot(engine::AudioClip{"click", 0.1f}, 0.5f, 0.0, "/");
  // The master volume times the sound's own: 0.4 * 0.5 = 0.2. The clip's 0.1 has no part in it.
  EXPECT_FLOAT_EQ(t->audio.Played().back().volume, 0.2f);
  // Out of range values are held to the nearest end: 250 becomes 100, and -3 becomes 0.
  first.SetVolume(250);
  EXPECT_EQ(first.volume, 100);
  first.SetVolume(-3);
  t.Frames(1);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(t->store().GetInt("SoundVolume", -1), 0);

  t->store().SetInt("SoundVolume", 70);
  // Set away from the expected value, so that the 0.7 checked below can only come from the new
  // scene applying the stored 70.
  t->audio.masterVolume = 1.0f;
  portlot::SoundVolume& second = build();
  EXPECT_EQ(second.volume, 70);
  EXPECT_FLOAT_EQ(second.slider->value, 0.7f);
  EXPECT_FLOAT_EQ(t->audio.masterVolume, 0.7f);
}

// The settings panel is a list: every row's label stands left of its control at the row's height,
// no two elements overlap, everything lies inside the panel and Close is the lowest. The button
// of the language in use is drawn as chosen, and the mark follows a switch.
TEST(SettingsPanelTest, RowsAreLabelsBesideTheirControlsWithCloseAtTheBottom) {
  testing_support::TestEngine t;
  ASSERT_TRUE(t->world.LoadSceneNow("Port"));
  t.Frames(1);
  engine::Object* settings = t->world.Find("Canvas")->FindChild("Settings");
  ASSERT_NE(settings, nullptr);
  struct Box {
    std::string name;
    float left, top, right, bottom;
  };
  // A rect's position is its centre, and y grows downwards: a centre of 100 with a height of 40
  // gives a top of 80 and a bottom of 120.
  auto boxOf = [](const std::string& name, const engine::UiRect& r) {
    return Box{name, r.position.x - r.size.x / 2, r.position.y - r.size.y / 2, r.position.x + r.size.x / 2,
               r.position.y + r.size.y / 2};
  };
  const Box panel = boxOf("Settings", settings->Get<engine::Panel>()->rect);
  std::vector<Box> boxes;
  // Direct children only; those without a UI element have no box and are left out.
  for (const auto& child : settings->Children())
    if (auto* element = child->Get<engine::UiElement>()) boxes.push_back(boxOf(child->name, element->rect));
  // A missing name fails the test but yields a box of zeros instead of reading past the end, so
  // the remaining rows are still checked.
  auto find = [&](const std::string& name) {
    auto it = std::find_if(boxes.begin(), boxes.end(), [&](const Box& b) { return b.name == name; });
    EXPECT_NE(it, boxes.end()) << name;
    return it == boxes.end() ? Box{} : *it;
  };
  // Listed from top to bottom, which the loop relies on. Where a row holds several buttons, one of
  // them stands for the row: the Russian button for the languages, YouTube for the links.
  const std::pair<const char*, const char*> rows[] = {
      {"QualityLabel", "Quality"}, {"SceneScaleLabel", "SceneScale"}, {"LanguageLabel", "Russian"},
      {"SoundLabel", "Volume"},    {"LinksLabel", "YouTube"},         {"SaveFileLabel", "SaveFile"},
  };
  // Starting at the panel's top edge puts the first row under the same rule as the others.
  float lastRow = panel.top;
  for (auto [labelName, controlName] : rows) {
    const Box label = find(labelName), control = find(controlName);
    EXPECT_LT(label.right, control.left) << labelName << " stands left of " << controlName;
    EXPECT_FLOAT_EQ((label.top + label.bottom) / 2, (control.top + control.bottom) / 2) << labelName << "'s row";
    EXPECT_GT(label.top, lastRow) << labelName << " comes below the row before it";
    lastRow = label.top;
  }
  const Box close = find("Close");
  for (const Box& b : boxes) {
    EXPECT_GE(b.left, panel.left) << b.name;
    EXPECT_LE(b.right, panel.right) << b.name;
    EXPECT_GE(b.top, panel.top) << b.name;
    EXPECT_LE(b.bottom, panel.bottom) << b.name;
    if (b.name != "Close") {
      EXPECT_LT(b.bottom, close.top) << b.name << " lies above Close";
    }
    for (const Box& other : boxes) {
      // The title is let off the overlap check, but it still has to lie inside the panel and above
      // Close.
      if (&other != &b && b.name != "Title" && other.name != "Title") {
        // Two boxes overlap only if they cross both sideways and in height. The comparisons are
        // strict, so boxes that merely share an edge pass.
        EXPECT_FALSE(b.left < other.right && other.left < b.right && b.top < other.bottom && other.top < b.bottom)
            << b.name << " overlaps " << other.name;
      }
    }
  }

  auto* language = t->world.FindComponent<portlot::LocalizationManager>();
  ASSERT_TRUE(language->RuButton && language->EngButton);
  EXPECT_EQ(language->EngButton->color, portlot::LocalizationManager::kChosenColor);
  EXPECT_NE(language->RuButton->color, portlot::LocalizationManager::kChosenColor);
  // Pressing the button sets off the switch; the mark is looked at after a frame, when the manager
  // has had its turn.
  ASSERT_TRUE(settings->FindChild("Russian")->Get<engine::Button>()->Press());
  t.Frames(1);
  EXPECT_EQ(language->RuButton->color, portlot::LocalizationManager::kChosenColor);
  EXPECT_NE(language->EngButton->color, portlot::LocalizationManager::kChosenColor);
  // A language the game does not know leaves the mark where it was, like the labels.
  t->store().SetString(portlot::keys::kLanguage, "Klingon");
  t.Frames(1);
  EXPECT_EQ(language->RuButton->color, portlot::LocalizationManager::kChosenColor);
}

// A dropdown's options follow the language, one per line, and its selection stays.
TEST(TextLanguageTest, DropdownOptionsFollowTheTextAndKeepTheSelection) {
  testing_support::TestEngine t;
  engine::World::RegisterScene("DropdownTest",
                               [](engine::Scene& scene) { scene.CreateObject("Quality").Add<engine::Dropdown>(); });
  t->world.LoadSceneNow("DropdownTest");
  auto& dropdown = *t->world.FindComponent<engine::Dropdown>();
  dropdown.options = {"Low", "Medium", "High"};
  // The last option, so a selection reset to the first while the texts are replaced would show.
  dropdown.value = 2;
  int changes = 0;
  // New texts are not a choice by the player, so replacing them must not call the handler.
  dropdown.onChanged = [&](int) { ++changes; };
  portlot::SetElementText(dropdown, "Низкое\nСреднее\nВысокое");
  EXPECT_EQ(dropdown.options, (std::vector<std::string>{"Низкое", "Среднее", "Высокое"}));
  EXPECT_EQ(dropdown.value, 2);
  EXPECT_EQ(changes, 0);
  // An unknown language gives a null pointer and not a fallback text, so callers have to check
  // before they read it.
  EXPECT_EQ(portlot::TextForLanguage("Deutsch", "ru", "en"), nullptr);
  EXPECT_EQ(*portlot::TextForLanguage("", "ru", "en"), "en");
}

}  // namespace
