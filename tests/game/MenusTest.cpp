// The menus' services: salted digests, the settings file's checks, the promo codes kept out of
// the program and its content, the system language from the locale, and the sound volume.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Digest.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/ui/Elements.h"
#include "game/scenes/Content.h"
#include "game/ui/SoundVolume.h"
#include "game/ui/TextLanguage.h"
#include "tests/support/TestEngine.h"

namespace {

namespace content = portlot::content;
using Json = nlohmann::json;

const std::filesystem::path kSourceContent = std::filesystem::path(PORTLOT_SOURCE_DIR) / "content";

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DigestTest, SaltedSha256IsSha256OfSaltThenText) {
  // The standard SHA-256 test vector, with no salt and with its first byte moved into the salt.
  const std::string abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  EXPECT_EQ(engine::SaltedSha256({}, "abc"), abc);
  EXPECT_EQ(engine::SaltedSha256({'a'}, "bc"), abc);
  EXPECT_NE(engine::SaltedSha256({'x'}, "abc"), abc);
  EXPECT_TRUE(engine::MatchesDigest({}, abc, "abc"));
  std::string upper = abc;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(engine::MatchesDigest({}, upper, "abc"));
  for (const char* other : {"ABC", " abc", "abc ", "ab", ""}) EXPECT_FALSE(engine::MatchesDigest({}, abc, other)) << other;
  EXPECT_FALSE(engine::MatchesDigest({}, abc.substr(2), "abc"));

  const auto salt = engine::RandomSalt();
  EXPECT_EQ(salt.size(), 16u);
  EXPECT_NE(salt, engine::RandomSalt());
  EXPECT_EQ(engine::FromHex(engine::ToHex(salt)), salt);
  for (const char* bad : {"a", "0g", "zz", "12 4"}) EXPECT_FALSE(engine::FromHex(bad)) << bad;
  EXPECT_EQ(engine::FromHex("00fF"), (std::vector<unsigned char>{0x00, 0xff}));
}

// The code texts, rebuilt at run time from a shifted form so that this test program does not
// hold them either.
std::vector<std::string> CodeTexts() {
  static volatile int shift = 13;
  std::vector<std::string> codes{"cbegjvagre", "penar", "fgbaronetr", "inhyg"};
  for (std::string& code : codes)
    for (char& c : code) c = static_cast<char>('a' + (c - 'a' + shift) % 26);
  return codes;
}

TEST(PromoSecretsTest, NoCodeIsInTheProgramOrItsContentAndEveryCodeMatchesItsDigest) {
  const std::vector<std::string> codes = CodeTexts();
  const content::Content shipped = content::Load(kSourceContent);
  ASSERT_EQ(shipped.settings.promoCodes.size(), codes.size());
  for (size_t i = 0; i < codes.size(); ++i) {
    const content::PromoCode& code = shipped.settings.promoCodes[i];
    EXPECT_TRUE(engine::MatchesDigest(code.salt, code.digest, codes[i])) << "code " << i + 1;
  }

  const std::filesystem::path program = PORTLOT_BINARY;
  std::vector<std::filesystem::path> files{program};
  for (const auto& dir : {program.parent_path() / "content", kSourceContent})
    for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path());
  for (const auto& file : files) {
    const std::string bytes = ReadAll(file);
    ASSERT_FALSE(bytes.empty()) << file;
    for (size_t i = 0; i < codes.size(); ++i)
      EXPECT_EQ(bytes.find(codes[i]), std::string::npos) << file << " holds the text of code " << i + 1;
  }
}

// settings.json broken in one place: the loader names the entry and what is wrong.
TEST(SettingsContentTest, BrokenSettingsNameTheEntry) {
  struct Case {
    const char* what;
    std::function<void(Json&)> breakIt;
    const char* expected;
  };
  const Case cases[] = {
      {"no links", [](Json& s) { s.erase("links"); }, "settings.json: links: missing"},
      {"plain http", [](Json& s) { s["links"]["youTube"] = "http://example.org"; },
       "settings.json: links.youTube: must be an https:// address"},
      {"not an address", [](Json& s) { s["links"]["discord"] = "file:///etc/passwd"; },
       "settings.json: links.discord: must be an https:// address"},
      {"space in an address", [](Json& s) { s["links"]["discord"] = "https://a b"; },
       "settings.json: links.discord: must not hold spaces"},
      {"no codes", [](Json& s) { s["promoCodes"] = Json::array(); }, "settings.json: promoCodes: needs at least one code"},
      {"salt not hex", [](Json& s) { s["promoCodes"][1]["salt"] = "salt-salt-salt"; },
       "settings.json: promoCodes[1].salt: must be at least 8 bytes"},
      {"short digest", [](Json& s) { s["promoCodes"][0]["digest"] = "abcd"; },
       "settings.json: promoCodes[0].digest: must be a SHA-256 digest"},
      {"digest twice", [](Json& s) { s["promoCodes"][2]["digest"] = s["promoCodes"][0]["digest"]; },
       "settings.json: promoCodes[2].digest: is already promoCodes[0]"},
      {"negative coins", [](Json& s) { s["promoCodes"][3]["coins"] = -5; }, "settings.json: promoCodes[3].coins: must be from 0"},
      {"prefix missing", [](Json& s) { s["promoCodes"][0].erase("keyPrefix"); }, "settings.json: promoCodes[0].keyPrefix: missing"},
      {"no used message", [](Json& s) { s.erase("promoUsedMessage"); }, "settings.json: promoUsedMessage: missing"},
  };
  const Json good = Json::parse(ReadAll(kSourceContent / "settings.json"));
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    for (const auto& entry : std::filesystem::directory_iterator(kSourceContent))
      std::filesystem::copy(entry.path(), dir.Path() / entry.path().filename());
    Json broken = good;
    c.breakIt(broken);
    std::ofstream(dir.Path() / "settings.json") << broken.dump(2);
    try {
      content::Load(dir.Path());
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const content::ContentError& e) {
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
  EXPECT_EQ(content::Load(dir.Path()).settings.youTube, good["links"]["youTube"]);
}

// The desktop's system language comes from the locale SDL reads, as its language code.
TEST(PlatformTest, SystemLanguageIsTheLocalesLanguageCode) {
  const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  for (const char* n : names) {
    const char* v = std::getenv(n);
    saved.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
    unsetenv(n);
  }
  const std::pair<const char*, const char*> cases[] = {
      {"ru_RU.UTF-8", "ru"}, {"uk_UA.UTF-8", "uk"}, {"be_BY.UTF-8", "be"}, {"en_GB.UTF-8", "en"}, {"de_DE", "de"},
  };
  engine::DesktopPlatform desktop;
  for (auto [locale, code] : cases) {
    setenv("LANG", locale, 1);
    EXPECT_EQ(desktop.SystemLanguage(), code) << locale;
  }
  for (auto& [n, v] : saved) {
    if (v) setenv(n.c_str(), v->c_str(), 1);
    else unsetenv(n.c_str());
  }
}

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
  auto build = [&]() -> portlot::SoundVolume& {
    t->world.LoadSceneNow("SoundVolumeTest");
    t.Frames(1);
    return *t->world.FindComponent<portlot::SoundVolume>();
  };
  portlot::SoundVolume& first = build();
  EXPECT_EQ(first.volume, 100);
  EXPECT_FLOAT_EQ(first.slider->value, 1.0f);
  first.slider->SetValue(0.4f);
  EXPECT_EQ(first.volume, 40);
  EXPECT_FLOAT_EQ(t->audio.masterVolume, 0.4f);
  t->audio.PlayOneShot(engine::AudioClip{"click", 0.1f}, 0.5f, 0.0, "/");
  EXPECT_FLOAT_EQ(t->audio.Played().back().volume, 0.2f);
  first.SetVolume(250);
  EXPECT_EQ(first.volume, 100);
  first.SetVolume(-3);
  t.Frames(1);
  EXPECT_EQ(t->store().GetInt("SoundVolume", -1), 0);

  t->store().SetInt("SoundVolume", 70);
  t->audio.masterVolume = 1.0f;
  portlot::SoundVolume& second = build();
  EXPECT_EQ(second.volume, 70);
  EXPECT_FLOAT_EQ(second.slider->value, 0.7f);
  EXPECT_FLOAT_EQ(t->audio.masterVolume, 0.7f);
}

// A dropdown's options follow the language, one per line, and its selection stays.
TEST(TextLanguageTest, DropdownOptionsFollowTheTextAndKeepTheSelection) {
  testing_support::TestEngine t;
  engine::World::RegisterScene("DropdownTest", [](engine::Scene& scene) { scene.CreateObject("Quality").Add<engine::Dropdown>(); });
  t->world.LoadSceneNow("DropdownTest");
  auto& dropdown = *t->world.FindComponent<engine::Dropdown>();
  dropdown.options = {"Low", "Medium", "High"};
  dropdown.value = 2;
  int changes = 0;
  dropdown.onChanged = [&](int) { ++changes; };
  portlot::SetElementText(dropdown, "Низкое\nСреднее\nВысокое");
  EXPECT_EQ(dropdown.options, (std::vector<std::string>{"Низкое", "Среднее", "Высокое"}));
  EXPECT_EQ(dropdown.value, 2);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(portlot::TextForLanguage("Deutsch", "ru", "en"), nullptr);
  EXPECT_EQ(*portlot::TextForLanguage("", "ru", "en"), "en");
}

}  // namespace
