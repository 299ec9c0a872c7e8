// Saves carried to and from JSON files: a rich save survives the trip key for key, the save it
// replaces is kept aside, every key the game builds is one an import accepts, and a wrong file
// never gets past the checks.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/store/Store.h"
#include "game/state/Announcement.h"
#include "game/state/SaveFiles.h"
#include "game/state/SaveKeys.h"
#include "game/state/SaveSchema.h"
#include "game/ui/SaveTransfer.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
namespace keys = portlot::keys;
using portlot::saves::RuleFor;
using Entries = std::vector<std::pair<std::string, engine::Store::Value>>;

// A save with a key of every kind the game keeps, values at the ends of their ranges.
void FillRichSave(engine::Store& s) {
  // The two purses have different tops: an import takes coins up to 2000000000 and diamonds up to
  // the largest 32-bit integer.
  s.SetInt(keys::kCoins, 2000000000);
  s.SetInt(keys::kDiamonds, 2147483647);
  s.SetInt(keys::kFree, 0);
  s.SetString(keys::kLanguage, "Russian");
  s.SetInt(keys::kLvl, 10);
  s.SetInt(keys::kExp, 123456);
  for (auto key : {keys::kOpenRuContainers, keys::kOpenJaContainers, keys::kOpenVoContainers, keys::kTakenCars,
                   keys::kMarafonTimePlayed, keys::kCar200kk, keys::kSellOnParking, keys::kMapStadium})
    s.SetInt(key, 3);
  // Prizes are numbered 1 to 10 and places 1 to 7; the names one step outside those ranges are
  // refused by RuleFor.
  for (int n = 1; n <= 10; ++n)
    s.SetInt(keys::Prize(n), 0);
  for (int n = 1; n <= 7; ++n)
    s.SetInt(keys::BuyPlace(n), 0);
  s.SetInt(keys::kChoosests, 7);
  s.SetInt("anchor", 0);  // a used promo code (the tests' own, tests/content/)
  // Model 1 copy 12 and model 11 copy 2 share their plain keys; the exact keys keep them apart.
  for (auto [m, k] : {std::pair{1, 12}, std::pair{11, 2}, std::pair{0, 1}, std::pair{85, 24}}) {
    // Models 0 and 85 are the first and last there are, so the save also holds keys at both ends
    // of the model range.
    s.SetInt(keys::Car(m), m);
    s.SetInt(keys::CarQuantity(m), k);
    using F = keys::CarField;
    for (F f : {F::Number, F::Region}) {
      // Both (1, 12) and (11, 2) give the plain key CarNumber112, so the later pair overwrites the
      // earlier one there. The exact keys put an underscore between model and copy, 1_12 and 11_2,
      // and keep both values.
      s.SetString(keys::CarPlain(f, m, k), "X777XX");
      s.SetString(keys::CarExact(f, m, k), std::to_string(m) + "/" + std::to_string(k));
    }
    for (F f : {F::Cost, F::NumberCost}) {
      // The shared plain cost ends as 11002, from model 11 copy 2, while the exact key of model 1
      // copy 12 still holds 1012. The export has to carry both as they stand, without making them
      // agree.
      s.SetInt(keys::CarPlain(f, m, k), 1000 * m + k);
      s.SetInt(keys::CarExact(f, m, k), 1000 * m + k);
    }
  }
  // This plate has a plain key, CarNumber781, and no exact one beside it, so a plain key must be
  // accepted alone.
  s.SetString(keys::CarPlain(keys::CarField::Number, 78, 1), "PG");  // a prize car's plate
  s.SetInt(keys::AlbumSeen(0), 1);
  s.SetInt(keys::AlbumSeen(85), 99);
  s.SetInt(keys::StatOpened(false, 5), 4);
  s.SetInt(keys::StatOpened(true, 2), 1);
  // Nine thousand million does not fit a 32-bit integer, which is why this total is kept as text.
  s.SetString(keys::kStatCoinsEarned, "9000000000");
  s.SetString(keys::kStatDearestPlate, "O000OO 777");
  s.SetInt(keys::kStatRarestPattern, 4);
  s.SetInt("SoundVolume", 100);
}

TEST(SaveFilesTest, ARichSaveComesBackKeyForKeyAndTheReplacedSaveIsKept) {
  testing_support::TestEngine from;
  FillRichSave(from->store());
  from->store().CommitFrame();
  // Taken before the export, this list is what the imported and the reopened save are compared
  // with.
  const Entries rich = from->store().Entries();
  const fs::path file = from.dir.Path() / "travelling save.json";
  const auto exported = portlot::saves::Export(from->store(), file);
  ASSERT_TRUE(exported.ok) << exported.message;
  // An export succeeds even with keys it does not recognise and mentions them in its message.
  // Checking that the remark is absent shows that the rich save holds none.
  EXPECT_EQ(exported.message.find("not ones this game knows"), std::string::npos) << exported.message;

  // The second engine has its own folder and store, so the rich save can reach it through the file
  // and in no other way.
  testing_support::TestEngine to;
  to->store().SetInt(keys::kCoins, 77);
  // The rich save has no such key, so an import that merged instead of replacing would leave it
  // behind and fail the comparison below.
  to->store().SetInt("CarNumber5_1", 3);  // a key of the old save only
  to->Frame(1.0 / 60.0);
  const auto imported = portlot::saves::Import(*to.engine, file);
  ASSERT_TRUE(imported.ok) << imported.message;
  EXPECT_EQ(to->store().Entries(), rich);

  // The save it replaced sits beside it, whole.
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(to.dir.Path()))
    files.push_back(entry.path());
  int kept = 0;
  for (const fs::path& path : files) {
    const std::string name = path.filename().string();
    // The import works under a name containing "incoming" on its way, and must leave no such file
    // in the folder.
    EXPECT_EQ(name.find("incoming"), std::string::npos) << name << " is left over from the import";
    // Searching backwards from position 0 can match at the very start only, so this is a test for
    // the prefix; whatever follows it in the name is left open.
    if (name.rfind("prefs.sqlite3.before-import-", 0) != 0) continue;
    ++kept;
    // Opening the kept file as a store of its own proves that it is a usable save and not a
    // fragment.
    auto old = engine::Store::Open(path);
    EXPECT_EQ(old->GetInt(keys::kCoins, 0), 77);
    EXPECT_EQ(old->GetInt("CarNumber5_1", 0), 3);
  }
  EXPECT_EQ(kept, 1);

  // And the new save reopens as it was imported.
  to->Restart();
  // An import that changed only what is held in memory would pass the earlier comparison and fail
  // this one.
  EXPECT_EQ(to->store().Entries(), rich);
}

// The rules for keys are separate from the code that builds them. A key the rules miss would be
// reported as unknown on export and refused on import, so a player's own save would not come back.
// A new fixed key has to be added to this list by hand; the numbered ones come from the loops
// below.
TEST(SaveFilesTest, EveryKeyTheGameBuildsIsOneAnImportAccepts) {
  std::vector<std::string> built = {std::string(keys::kCoins),
                                    std::string(keys::kDiamonds),
                                    std::string(keys::kContCount),
                                    std::string(keys::kFree),
                                    std::string(keys::kLanguage),
                                    std::string(keys::kLvl),
                                    std::string(keys::kExp),
                                    std::string(keys::kOpenRuContainers),
                                    std::string(keys::kOpenChContainers),
                                    std::string(keys::kOpenAmContainers),
                                    std::string(keys::kOpenDuContainers),
                                    std::string(keys::kOpenJaContainers),
                                    std::string(keys::kOpenReContainers),
                                    std::string(keys::kOpenVoContainers),
                                    std::string(keys::kMarafonTimePlayed),
                                    std::string(keys::kTakenCars),
                                    std::string(keys::kCar20kk),
                                    std::string(keys::kCar40kk),
                                    std::string(keys::kCar200kk),
                                    std::string(keys::kCar500k),
                                    std::string(keys::kSellOnParking),
                                    std::string(keys::kMapPustinya),
                                    std::string(keys::kMapAiroport),
                                    std::string(keys::kMapStadium),
                                    std::string(keys::kChoosests),
                                    "promo_lighthouse",
                                    "promo_bollard",
                                    "tidewater",
                                    "anchor",
                                    std::string(keys::kStatSoldOnSpot),
                                    std::string(keys::kStatSoldInGarage),
                                    std::string(keys::kStatStored),
                                    std::string(keys::kStatCoinsEarned),
                                    std::string(keys::kStatCoinsSpent),
                                    std::string(keys::kStatCrystalsSpent),
                                    std::string(keys::kStatDearestModel),
                                    std::string(keys::kStatDearestCost),
                                    std::string(keys::kStatDearestPlate),
                                    std::string(keys::kStatRarestPattern),
                                    std::string(keys::kStatRarestPlate),
                                    std::string(keys::kStatPlaySeconds),
                                    std::string(keys::kSoundVolume),
                                    std::string(keys::kRaceBestLap)};
  for (int n = 1; n <= 10; ++n)
    built.push_back(keys::Prize(n));
  for (int n = 1; n <= 7; ++n)
    built.push_back(keys::BuyPlace(n));
  for (int n = 1; n <= 5; ++n)
    built.push_back(keys::StatOpened(false, n));
  for (int n = 1; n <= 2; ++n)
    built.push_back(keys::StatOpened(true, n));
  for (int m = 0; m < keys::kModelCount; ++m) {
    built.push_back(keys::Car(m));
    built.push_back(keys::CarQuantity(m));
    built.push_back(keys::AlbumSeen(m));
    // Copies of one, two and three digits are tried, because a plain key runs model and copy
    // together without a separator.
    for (int k : {1, 9, 10, 24, 100})
      for (auto f :
           {keys::CarField::Number, keys::CarField::Region, keys::CarField::Cost, keys::CarField::NumberCost}) {
        built.push_back(keys::CarPlain(f, m, k));
        built.push_back(keys::CarExact(f, m, k));
      }
  }
  for (const std::string& key : built)
    EXPECT_TRUE(RuleFor(key).has_value()) << key;
}

// Most of these miss a real key by one step: 86 is one past the last model, Prize01 and Car07 have
// a leading zero, CarNumber0 has a model but no copy, and CarNumber1_0 names copy 0 where copies
// start at 1. Promo flags count in their own form alone: tidewater has no prefix and bollard needs
// it, so promo_tidewater and bollard are both refused.
TEST(SaveFilesTest, NamesTheGameNeverBuildsAreRefused) {
  for (const char* key : {"",
                          "coins",
                          "Coins ",
                          "Car86",
                          "Car-1",
                          "Car07",
                          "CarQuantity86",
                          "Prize0",
                          "Prize11",
                          "Prize01",
                          "Buy0S",
                          "Buy8S",
                          "Buy1",
                          "CarNumber",
                          "CarNumber0",
                          "CarNumber00",
                          "CarNumber86_1",
                          "CarNumber1_0",
                          "CarNumber1_",
                          "CarCostX",
                          "CarNumberCost",
                          "AlbumSeen86",
                          "StatOpenedCoin6",
                          "StatOpenedCrystal3",
                          "lvl2",
                          "Language2",
                          "promo_anchor",
                          "promo_",
                          "tidewater2",
                          "promo_Bollard",
                          "bollard",
                          "promo_tidewater",
                          "promo_promo_bollard",
                          "harbour"})
    EXPECT_FALSE(RuleFor(key).has_value()) << '"' << key << '"';
}

TEST(SaveFilesTest, ValuesAreCheckedAgainstTheirKeys) {
  using portlot::saves::Check;
  struct Case {
    const char* key;
    engine::Store::Value value;
    bool fit;
  };
  // Ranges are tried at their last good value and the first bad one, such as lvl at 1 and 10
  // against 0 and 11. The kind of value counts as well: coins must be an integer and the total of
  // coins earned must be text, so each is refused in the other's form even when the number itself
  // would do.
  const Case cases[] = {
      {"lvl", 1, true},
      {"lvl", 10, true},
      {"lvl", 0, false},
      {"lvl", 11, false},
      {"Free", 24, true},
      {"Free", 25, false},
      {"Free", -1, false},
      {"Coins", std::string("5"), false},
      // The wallet: nothing below zero, coins no higher than the wallet's guard.
      {"Coins", 0, true},
      {"Coins", 2000000000, true},
      {"Coins", 2000000001, false},
      {"Coins", -5, false},
      {"Coins", INT32_MIN, false},
      {"Diamonds", INT32_MAX, true},
      {"Diamonds", -1, false},
      {"Language", std::string("English"), true},
      {"Language", std::string("Klingon"), false},
      {"Language", 1, false},
      {"CarNumber781", std::string("PG"), true},
      {"CarNumber781", 7, false},
      {"CarCost781", -1, false},
      {"Choosests", 0, false},
      {"StatCoinsEarned", std::string("123"), true},
      {"StatCoinsEarned", std::string("-1"), false},
      {"StatCoinsEarned", std::string(""), false},
      {"StatCoinsEarned", 5, false},
      {"StatRarestPattern", 12, false},
      {"CarRegion781", std::string(300, 'x'), false},
  };
  // Check returns the complaint as text, and an empty text means that the value fits.
  for (const Case& c : cases)
    EXPECT_EQ(Check(c.key, c.value).empty(), c.fit) << c.key;
}

// A promo flag is known by a slow hash only, so a file naming more of them than there are codes
// (the game writes one a code) is refused before any is hashed, and an export names them
// unknown unhashed; up to one a code, each is checked.
TEST(SaveFilesTest, KeysNamedLikePromoFlagsAreBoundedByTheCodes) {
  using portlot::saves::MayBePromoFlag;
  // This judges the form alone: five to ten small letters, with or without promo_ in front. So
  // coins and harbour pass here although neither is a key of the game.
  for (const char* key : {"anchor", "harbour", "promo_bollard", "promo_abcdefghij", "coins"})
    EXPECT_TRUE(MayBePromoFlag(key)) << key;
  // The prefix does not count towards the length, so promo_abcd is too short. Coins fails on its
  // capital and lvl on its length, which keeps such ordinary keys from using up the number of
  // flags a file may hold.
  for (const char* key : {"Coins", "lvl", "abcd", "abcdefghijk", "promo_abcd", "Anchor", "anchor1", "promo_Bollard",
                          "promo_ancho r", "promo_", ""})
    EXPECT_FALSE(MayBePromoFlag(key)) << key;
  // The lists and messages below are written for four codes, so a change in their number should
  // stop the test here.
  ASSERT_EQ(portlot::saves::MostPromoFlags(), 4u);

  testing_support::TempDir dir;
  // Writes a save holding Coins and the given flags, so a file that is accepted has one entry more
  // than it has flags. Each call overwrites the same file, which must be read before the next
  // call.
  auto write = [&](const std::vector<std::string>& flags) {
    std::string text = R"({"format": "portlot-save", "formatVersion": 1, "keys": {"Coins": 5)";
    for (const std::string& flag : flags)
      text += ", \"" + flag + "\": 0";
    const fs::path file = dir.Path() / "flags.json";
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the path is returned. The two braces close the keys and the file.
    std::ofstream(file) << text << "}}";
    return file;
  };
  const std::vector<std::string> used = {"promo_lighthouse", "promo_bollard", "tidewater", "anchor"};
  const auto all = portlot::saves::Read(write(used));
  EXPECT_EQ(all.error, "");
  // Four flags and Coins.
  EXPECT_EQ(all.entries.size(), 5u);

  std::vector<std::string> oneMore = used;
  // It has the form of a flag but belongs to no code.
  oneMore.push_back("promo_harbour");
  const auto refused = portlot::saves::Read(write(oneMore));
  // The message gives the count and does not single out promo_harbour, because the file is refused
  // before any flag is looked up.
  EXPECT_EQ(refused.error, "it holds 5 keys named like a promo code's used flag, and this game has 4 codes");
  EXPECT_TRUE(refused.entries.empty());

  std::vector<std::string> many;
  for (int i = 0; i < 5000; ++i) {
    std::string key = "aaaaaaa";
    // Writes i in base 26 with the lowest digit first and a for zero, so all the names differ: 0
    // gives aaaaaaa and 27 gives bbaaaaa. Numbers below 5000 need three digits at most, and the
    // names stay seven letters long, within the form of a flag.
    for (int n = i, at = 0; n > 0; n /= 26, ++at)
      key[static_cast<size_t>(at)] = static_cast<char>('a' + n % 26);
    many.push_back(key);
  }
  EXPECT_EQ(portlot::saves::Read(write(many)).error,
            "it holds 5000 keys named like a promo code's used flag, and this game has 4 codes");
  // Within the bound a key of a flag's form that is no code is refused by name.
  EXPECT_EQ(portlot::saves::Read(write({"promo_harbour"})).error, "\"promo_harbour\" is not a key of this game");

  testing_support::TestEngine t;
  for (const std::string& flag : oneMore)
    t->store().SetInt(flag, 0);
  const auto exported = portlot::saves::Export(t->store(), t.dir.Path() / "out.json");
  ASSERT_TRUE(exported.ok) << exported.message;
  // All five are called unknown although four are real flags, since with more flags than codes
  // none of them is checked.
  EXPECT_NE(exported.message.find("5 keys of them are not ones this game knows"), std::string::npos)
      << exported.message;
  // With four left each is checked again, and all four are real, so the remark disappears.
  t->store().DeleteKey("promo_harbour");
  const auto sound = portlot::saves::Export(t->store(), t.dir.Path() / "out.json");
  EXPECT_EQ(sound.message.find("not ones this game knows"), std::string::npos) << sound.message;
}

TEST(SaveFilesTest, AnExportThatCannotBeWrittenSaysSoAndLeavesNoFile) {
  testing_support::TestEngine t;
  const fs::path file = t.dir.Path() / "no such folder" / "save.json";
  // The export does not create missing folders.
  const auto outcome = portlot::saves::Export(t->store(), file);
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.message.find("cannot write"), std::string::npos) << outcome.message;
  EXPECT_FALSE(fs::exists(file));
  // An export first writes beside its target under this name, so a failure must not leave that
  // file behind either.
  EXPECT_FALSE(fs::exists(file.string() + ".partial"));
}

TEST(SaveFilesTest, AnExportWritesOverAnEarlierExportOnly) {
  testing_support::TestEngine t;
  t->store().SetInt(keys::kCoins, 5);
  t->Frame(1.0 / 60.0);
  // The save file itself, typed by mistake, and a file of another program stay as they are.
  const fs::path store = t->StoreFile(), other = t.dir.Path() / "notes.json";
  std::ofstream(other) << "{\"mine\": true}";
  const auto size = fs::file_size(store);
  // One target is no JSON at all and the other is sound JSON that is not an export, so being
  // readable as JSON is not enough to be overwritten.
  for (const fs::path& taken : {store, other}) {
    const auto outcome = portlot::saves::Export(t->store(), taken);
    EXPECT_FALSE(outcome.ok) << taken;
    EXPECT_NE(outcome.message.find("nothing was written over it"), std::string::npos) << outcome.message;
  }
  EXPECT_EQ(fs::file_size(store), size);
  std::stringstream notes;
  notes << std::ifstream(other).rdbuf();
  EXPECT_EQ(notes.str(), "{\"mine\": true}");

  const fs::path file = t.dir.Path() / "save.json";
  ASSERT_TRUE(portlot::saves::Export(t->store(), file).ok);
  t->store().SetInt(keys::kCoins, 6);
  ASSERT_TRUE(portlot::saves::Export(t->store(), file).ok);
  // Reading the file back shows that the second export really replaced the first, 6 for 5, and did
  // not merely report success.
  EXPECT_EQ(portlot::saves::Read(file).entries,
            (Entries{{std::string(keys::kCoins), engine::Store::Value(int32_t{6})}}));

  // An earlier export of a save too large to import is still an earlier export.
  for (size_t n = 0; n <= portlot::saves::MostKeys(); ++n)
    t->store().SetInt(fmt::format("Odd{}", n), 1);
  // This export still replaces the small file. The one after it has to recognise the oversized
  // file as an export, though an import would refuse it for its number of keys.
  ASSERT_TRUE(portlot::saves::Export(t->store(), file).ok);
  const auto again = portlot::saves::Export(t->store(), file);
  EXPECT_TRUE(again.ok) << again.message;
}

// The settings panel of a test scene: its field, its two buttons and the line that says it works.
portlot::SaveTransfer* BuildSettingsPanel(testing_support::TestEngine& t) {
  engine::World::RegisterScene("SaveTransferTest", [](engine::Scene& s) {
    engine::Object& o = s.CreateObject("Settings");
    auto& transfer = o.Add<portlot::SaveTransfer>();
    transfer.Path = &o.AddChild("Path").Add<engine::InputField>();
    transfer.Status = &o.AddChild("Status").Add<engine::Label>();
    for (const char* name : {"Export", "Import"}) {
      auto& button = o.AddChild(name).Add<engine::Button>();
      // The button calls the panel's method by name, so the same word must serve as the child's
      // name and as the method's.
      button.Bind(transfer, name);
      (std::string(name) == "Export" ? transfer.ExportButton : transfer.ImportButton) = &button;
    }
  });
  t->world.LoadSceneNow("SaveTransferTest");
  // The panel gets a frame to start before a test uses it. The pointer returned belongs to the
  // scene and may be null, which the callers check.
  t.Frames(1);
  return t->world.FindComponent<portlot::SaveTransfer>();
}

// Frames run, as the window runs them, until the work off the frame has been told.
void FramesUntilTold(testing_support::TestEngine& t, engine::Ref<portlot::SaveTransfer> transfer) {
  // A successful import loads another scene and takes the panel with it. The reference then tests
  // false and ends the loop, where a plain pointer would be left dangling. The limit of 10000
  // rounds, each sleeping a millisecond or more, allows at least ten seconds.
  for (int n = 0; n < 10000 && transfer && transfer->Working(); ++n) {
    t.Frames(1);
    // Frames without a pause could use up all the rounds before the file work gets its turn.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A failed assertion here returns from this helper only; the calling test carries on with its
  // own checks.
  ASSERT_FALSE(transfer && transfer->Working()) << "the file work never ended";
}

TEST(SaveFilesTest, TheSettingsPanelWorksOffTheFrameAndImportsAtAFrameEnd) {
  testing_support::TestEngine t;
  t->store().SetInt(keys::kCoins, 31337);
  const fs::path file = t.dir.Path() / "mine.json";
  ASSERT_TRUE(portlot::saves::Export(t->store(), file).ok);
  // The store now differs from the file in two ways, so a replaced save will show both in the
  // coins coming back and in the diamonds being gone.
  t->store().SetInt(keys::kCoins, 1);
  t->store().SetInt(keys::kDiamonds, 9);
  portlot::SaveTransfer* transfer = BuildSettingsPanel(t);
  ASSERT_NE(transfer, nullptr);

  // While the file is read the panel says so, and its buttons start nothing more.
  transfer->Path->text = (t.dir.Path() / "nothing here.json").string();
  // Import only starts the work and returns, so the checks that follow see the panel while it is
  // busy.
  transfer->Import();
  EXPECT_TRUE(transfer->Working());
  EXPECT_EQ(transfer->Status->text, "Working on the save file...");
  // A press the button does not take returns false, which shows that the button itself is off and
  // not just the method behind it.
  EXPECT_FALSE(transfer->ExportButton->Press());
  transfer->Export();  // as a call from elsewhere: refused as well
  // Finish completes the work and tells its outcome without a frame, so the checks after it need
  // no waiting.
  transfer->Finish();
  EXPECT_FALSE(transfer->Working());
  EXPECT_EQ(transfer->Status->text, "");
  EXPECT_TRUE(transfer->ExportButton->interactable);
  EXPECT_FALSE(portlot::SaveTransfer::LastOk());
  // Taking the text also removes it, so the check at the end of the test cannot be met by this
  // older announcement.
  EXPECT_EQ(portlot::Announcement::takeText().value_or(""),
            "Save not loaded: there is no such file; the save is unchanged");
  EXPECT_FALSE(fs::exists(t.dir.Path() / "nothing here.json")) << "the export pressed meanwhile ran";
  // Gives an import that had been queued by mistake the frame end it would need to change the
  // scene.
  t.Frames(1);
  EXPECT_EQ(t->world.CurrentName(), "SaveTransferTest");

  // A sound file, told by the frames: the save is replaced at a frame's end, on the main scene.
  transfer->Path->text = file.string();
  transfer->Import();
  EXPECT_EQ(t->store().GetInt(keys::kCoins, 0), 1) << "nothing changes in the middle of a frame";
  FramesUntilTold(t, transfer);
  // The outcome is read through the class and not through the pointer, because the panel went with
  // its scene when the import loaded Port.
  EXPECT_TRUE(portlot::SaveTransfer::LastOk()) << portlot::SaveTransfer::LastOutcome();
  EXPECT_EQ(t->world.CurrentName(), "Port");
  EXPECT_EQ(t->store().GetInt(keys::kCoins, 0), 31337);
  // The file has no diamonds, so the 9 set earlier must be gone: an import replaces the save and
  // adds nothing to the old one.
  EXPECT_FALSE(t->store().HasKey(keys::kDiamonds));
  EXPECT_NE(portlot::Announcement::takeText().value_or("").find("mine.json"), std::string::npos);
}

TEST(SaveFilesTest, WorkUnderWayWhenTheRunEndsIsDroppedSafely) {
  for (bool importing : {false, true}) {
    testing_support::TestEngine t;
    t->store().SetInt(keys::kCoins, 5);
    ASSERT_TRUE(portlot::saves::Export(t->store(), t.dir.Path() / "in.json").ok);
    portlot::SaveTransfer* transfer = BuildSettingsPanel(t);
    ASSERT_NE(transfer, nullptr);
    // A marker that neither kind of work would leave, so the empty text expected below proves that
    // the new run cleared it.
    portlot::SaveTransfer::LastOutcome() = "before";
    // Both names are relative and so lie in the save folder. The import reads the file exported
    // above, and the export writes to a name not yet taken.
    transfer->Path->text = importing ? "in.json" : "out.json";
    importing ? transfer->Import() : transfer->Export();
    t->Restart();  // the panel goes with its scene while its file work may still run
    // These frames give a late result of the old panel the chance to be delivered, which is what
    // must not happen.
    t.Frames(2);
    EXPECT_EQ(portlot::SaveTransfer::LastOutcome(), "");  // a new run, and no outcome of the old one
    EXPECT_EQ(t->store().GetInt(keys::kCoins, 0), 5);
  }
}

TEST(SaveFilesTest, RelativePathsStayInTheSaveFolder) {
  // The folder need not exist, since the paths are worked out without touching the disk.
  const fs::path dir = "/saves/portlot";
  // What counts is where the whole path ends: old/../../mine.json goes into old, back out of it
  // and then one folder too far. An absolute path is taken as typed, because the player named the
  // place outright.
  const struct {
    const char* typed;
    const char* path;  // empty: refused
  } cases[] = {
      {"mine.json", "/saves/portlot/mine.json"},
      {"old/mine.json", "/saves/portlot/old/mine.json"},
      {"/elsewhere/mine.json", "/elsewhere/mine.json"},
      {"..", ""},
      {"../mine.json", ""},
      {"old/../../mine.json", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    const portlot::saves::Located located = portlot::saves::InSaveFolder(dir, c.typed);
    EXPECT_EQ(located.path, fs::path(c.path)) << c.typed;
    // Exactly one of the two is set: a path for a name that is accepted, an error for one that is
    // refused.
    EXPECT_EQ(located.error.empty(), *c.path != '\0') << c.typed << ": " << located.error;
  }
  EXPECT_NE(portlot::saves::InSaveFolder(dir, "../x").error.find("climbs out of the save folder"), std::string::npos);

  // The panel refuses such a name and writes nothing outside.
  testing_support::TestEngine t;
  portlot::SaveTransfer* transfer = BuildSettingsPanel(t);
  ASSERT_NE(transfer, nullptr);
  // The file would lie beside the test's own folder and carries that folder's name, so leftovers
  // of another test cannot be mistaken for it.
  const fs::path outside = t.dir.Path().parent_path() / (t.dir.Path().filename().string() + "-outside.json");
  transfer->Path->text = "../" + outside.filename().string();
  transfer->Export();
  transfer->Finish();
  EXPECT_FALSE(portlot::SaveTransfer::LastOk());
  EXPECT_NE(portlot::SaveTransfer::LastOutcome().find("climbs out of the save folder"), std::string::npos)
      << portlot::SaveTransfer::LastOutcome();
  EXPECT_FALSE(fs::exists(outside));
}

TEST(SaveFilesTest, AnExportNeverWritesThroughWhatLiesAtItsTemporaryName) {
  testing_support::TestEngine t;
  t->store().SetInt(keys::kCoins, 5);
  const fs::path file = t.dir.Path() / "save.json", partial = t.dir.Path() / "save.json.partial";
  const fs::path outside = t.dir.Path() / "elsewhere.txt";

  // A link planted at the temporary name: the file it points at stays as it was.
  std::ofstream(outside) << "the player's own notes";
  // Opening the temporary name in the ordinary way would follow the link and overwrite the notes.
  // The export has to get rid of the link and create a new file there.
  fs::create_symlink(outside, partial);
  auto outcome = portlot::saves::Export(t->store(), file);
  ASSERT_TRUE(outcome.ok) << outcome.message;
  std::stringstream notes;
  notes << std::ifstream(outside).rdbuf();
  EXPECT_EQ(notes.str(), "the player's own notes");
  // If the link itself had been moved into place, the saved file would be a link to the notes, so
  // the result must be a file in its own right.
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(file)));
  // The status of the link itself is asked for, because a plain exists follows a link and answers
  // for its target.
  EXPECT_FALSE(fs::exists(fs::symlink_status(partial)));
  EXPECT_EQ(portlot::saves::Read(file).entries.size(), 1u);

  // A leftover of an export cut short is replaced; a folder in the way is reported, not entered.
  std::ofstream(partial) << "half an ex";
  // The leftover is no valid export and is replaced all the same: the rule about writing over
  // earlier exports only concerns the target, not the temporary name.
  ASSERT_TRUE(portlot::saves::Export(t->store(), file).ok);
  EXPECT_FALSE(fs::exists(partial));
  fs::create_directory(partial);
  outcome = portlot::saves::Export(t->store(), file);
  EXPECT_FALSE(outcome.ok);
  // The end of the message is the system's own wording for a folder found where a file was to be
  // opened.
  EXPECT_NE(outcome.message.find("cannot write " + file.string() + ": Is a directory"), std::string::npos)
      << outcome.message;
  // Nothing may be put in the folder either, and it must still be there, since is_empty throws for
  // a path that does not exist.
  EXPECT_TRUE(fs::is_empty(partial));

  // A file name that names nothing says so.
  for (const fs::path& nothing : {fs::path(), t.dir.Path() / ""}) {
    // The empty path gives the first message. The other ends in a separator, so it has a folder
    // and no file name, and gives the second.
    outcome = portlot::saves::Export(t->store(), nothing);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.message == "no file was given" || outcome.message.find("names a folder") != std::string::npos)
        << outcome.message;
  }
}

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int n = 0; n < times; ++n)
    out += text;
  return out;
}

// A file of `count` keys in all, its header included, none of them a key of the game.
std::string FileOfKeys(size_t count) {
  std::string text = "{\"format\": \"portlot-save\", \"formatVersion\": 1, \"keys\": {";
  // Counting starts at 3 because format, formatVersion and keys are counted too: a count of 5 adds
  // k3 and k4. The comma is left out before k3, the first in its object.
  for (size_t n = 3; n < count; ++n)
    text += fmt::format("{}\"k{}\": 1", n > 3 ? ", " : "", n);
  return text + "}}";
}

TEST(SaveFilesTest, FilesThatNoGameWritesAreRefused) {
  // Taking the limit from the code keeps the cases exact: a file of one key more is refused for
  // its size, while one of just that many gets past the count and is refused for k3, the first
  // name it holds.
  const size_t most = portlot::saves::MostKeys();
  const std::string head = "{\"format\": \"portlot-save\", \"formatVersion\": 1, \"keys\": ";
  // The error is a piece that must appear in the message, not the whole of it. The zero bytes are
  // added as one-character strings because a literal would end at them. The one after the JSON is
  // at head.size() + 14, counted from 1, since the text between takes 13 bytes. The long list is
  // quoted without its spaces and cut after 40 characters: a bracket, nineteen times "1," and a
  // last 1.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {FileOfKeys(200000), fmt::format("it holds more than {} keys, more than any save of this game can hold", most)},
      {FileOfKeys(most + 1), fmt::format("it holds more than {} keys", most)},
      {FileOfKeys(most), "\"k3\" is not a key of this game"},
      {head + "{\"Coins\": 5}} {}", "it has bytes after its JSON"},
      {head + "{\"Coins\": 5}}\ntrailing words", "it has bytes after its JSON"},
      {head + "{\"Coins\": 5}}" + std::string(1, '\0') + "{\"Coins\": 9}",
       fmt::format("it has bytes after its JSON (at byte {})", head.size() + 14)},
      {head + "{\"Coins\"" + std::string(1, '\0') + ": 5}}", "it is not a whole JSON file"},
      {head + "{\"Coins\": -1}}", "\"Coins\" holds -1, outside 0 to 2000000000"},
      {head + "{\"Coins\": 2000000001}}", "\"Coins\" holds 2000000001, outside 0 to 2000000000"},
      {head + "{\"Diamonds\": -2147483648}}", "\"Diamonds\" holds -2147483648, outside 0 to"},
      // A long wrong value is quoted only in part.
      {head + "{\"lvl\": [" + Repeated("1, ", 60) + "1]}}", "\"lvl\" holds [" + Repeated("1,", 19) + "1..., neither"},
  };
  testing_support::TempDir dir;
  const fs::path file = dir.Path() / "file.json";
  for (const auto& c : cases) {
    // Binary mode writes the bytes as given, and truncating matters because one file serves all
    // the cases and a short text may follow a very long one.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    const auto save = portlot::saves::Read(file);
    // A refused file yields nothing at all, not even the entries that came before the fault.
    EXPECT_TRUE(save.entries.empty()) << c.error;
    EXPECT_NE(save.error.find(c.error), std::string::npos) << "wanted: " << c.error << "\ngot: " << save.error;
  }
  // A key named twice keeps its last value, once.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << head + "{\"Coins\": 5, \"lvl\": 2, \"Coins\": 7}}";
  EXPECT_EQ(portlot::saves::Read(file).entries,
            (Entries{{"Coins", engine::Store::Value(int32_t{7})}, {"lvl", engine::Store::Value(int32_t{2})}}));
}

// Tells whether the text holds a control character as it is: those below 0x20, line breaks and
// tabs included, the delete character, and those from U+0080 to U+009F, which UTF-8 writes as 0xc2
// and a second byte.
bool HasRawControl(std::string_view text) {
  for (size_t n = 0; n < text.size(); ++n) {
    // Where char is signed, a byte such as 0xc2 would be negative and so below 0x20, and any
    // accented letter would count as a control character.
    const auto byte = static_cast<unsigned char>(text[n]);
    if (byte < 0x20 || byte == 0x7f) return true;
    // The length is tested first so that a 0xc2 at the very end is not read past. The second byte
    // decides: 0xc2 0x9b is a control character, while 0xc2 0xa0 is a no-break space and passes.
    if (byte == 0xc2 && n + 1 < text.size() && static_cast<unsigned char>(text[n + 1]) >= 0x80 &&
        static_cast<unsigned char>(text[n + 1]) <= 0x9f)
      return true;
  }
  return false;
}

TEST(SaveFilesTest, KeysAndPathsFromOutsideReachTheLogEscaped) {
  testing_support::TestEngine t;
  // Printed as it is, this key would begin a second line that looks like a genuine log entry, and
  // the escape sequence after it would change the terminal's colour.
  const std::string forged = "Bad\n2026-01-01 12:00:00 save: imported 1 keys\x1b[31m\xc2\x9b";
  const fs::path file = t.dir.Path() / "odd\x1b]0;name.json";
  // The file spells the control characters as JSON escapes, so they become real ones when it is
  // parsed. Escaping has to happen where the message is made, not where the file is read.
  std::ofstream(file) << "{\"format\": \"portlot-save\", \"formatVersion\": 1, \"keys\": {\"Bad\\n2026-01-01 12:00:00 "
                         "save: imported 1 keys\\u001b[31m\\u009b\": 1, \"lvl\": [\"\\u001b\"]}}";
  const auto refused = portlot::saves::Import(*t.engine, file);
  EXPECT_FALSE(refused.ok);
  // U+009B takes two bytes in the key and is shown as the single escape \x9b, so the escaping goes
  // by character and not by byte.
  EXPECT_NE(refused.message.find("\"Bad\\n2026-01-01 12:00:00 save: imported 1 keys\\x1b[31m\\x9b\" is not a key"),
            std::string::npos)
      << refused.message;
  EXPECT_NE(refused.message.find("odd\\x1b]0;name.json"), std::string::npos) << refused.message;

  // The export's warning about a key it does not know, the key put in the store by anything.
  t->store().SetInt(forged, 1);
  // The store accepts any key, so the name reaches this message without having passed the import's
  // checks.
  const auto exported = portlot::saves::Export(t->store(), t.dir.Path() / "out.json");
  EXPECT_TRUE(exported.ok) << exported.message;
  EXPECT_NE(exported.message.find("(\"Bad\\n2026"), std::string::npos) << exported.message;
  for (const std::string& message : {refused.message, exported.message})
    EXPECT_FALSE(HasRawControl(message)) << message;
  // A line break inside a logged line counts as a control character too, so an entry split in two
  // by a key would be caught here.
  for (const std::string& line : t->log.Lines())
    EXPECT_FALSE(HasRawControl(line)) << line;
}

}  // namespace
