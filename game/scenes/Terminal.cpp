/*
 * Builds the terminal that stands in the scene, together with its menus, as one tree of objects
 * under a single root. Button presses go by method name to the controller on that root, while the
 * album's buttons go to the album's own component. The controller's per-place lists are sized
 * first, then filled by index as the place rows are built, and its panel pointers are set at the
 * end, once the panels exist. A row keeps its travel button locked until its place counts as
 * owned, and checks again after a press on its buy button.
 */
#include "game/scenes/Terminal.h"

#include <string>

#include "engine/Engine.h"
#include "engine/render/MeshLook.h"
#include "engine/ui/Elements.h"
#include "game/content/Content.h"
#include "game/garage/CarIMGSet.h"
#include "game/scenes/Hud.h"
#include "game/state/Language.h"
#include "game/state/Money.h"
#include "game/state/SaveKeys.h"
#include "game/terminal/AccountStats.h"
#include "game/terminal/Album.h"
#include "game/terminal/PC.h"
#include "game/terminal/PlaceRow.h"

namespace portlot::scenes {

using engine::Button;
using engine::Object;
using engine::UiRect;

namespace {

// Panels are opaque: one opened over the main panel hides it.
Object& AddPanel(Object& parent, std::string name, const UiRect& rect, bool shown) {
  Object& o = parent.AddChild(std::move(name));
  auto& p = o.Add<engine::Panel>();
  p.rect = rect;
  p.color = {0.06f, 0.09f, 0.13f, 1.0f};
  o.SetActive(shown);
  return o;
}

// Each place's choose and buy methods, by place index; the prize places have no buy method.
constexpr const char* kChooseMethods[] = {"Choose1",       "Choose2", "Choose3", "Choose4",
                                          "ChooseParking", "Choose5", "Choose6"};
// Both tables are indexed by place, so their order must match the content's place list. Names and
// indices part ways after the parking entry: index 4 is ChooseParking and index 5 is Choose5. This
// table stops at index 4, so a place at index 5 or above must be a prize place, or the lookup in
// the row builder would run past the end.
constexpr const char* kBuyMethods[] = {"Buy1", "Buy2", "Buy3", "Buy4", "BuyParking"};

// A place's choose button opens up once the place is owned: the home yard from the start, any
// other place once its owned marker is stored (at once after a purchase here, or in the next frame
// after a marathon prize). Its row then says the place is the player's.
void LockUntilOwned(Object& row, Button& choose, Button& buy, portlot::TextLanguage& price, bool home,
                    std::string marker) {
  // Locked first, so that a place without a stored marker stays closed until a later check finds
  // one.
  choose.interactable = false;
  auto& lock = row.Add<portlot::PlaceRow>();
  lock.Choose = &choose;
  lock.Buy = &buy.GetObject();
  lock.Marker = std::move(marker);
  // The callback holds a checked reference, so it does nothing once the price text is gone. It
  // replaces the wording in both languages as well as the text on screen, so the old price does
  // not linger in the other language.
  lock.sayOwned = [priceRef = engine::Ref<portlot::TextLanguage>(price)] {
    if (!priceRef) return;
    portlot::TextLanguage& text = *priceRef;
    const auto& texts = content::Get().texts;
    text.textRu = texts.Text(content::text::kOwned, true);
    text.textEng = texts.Text(content::text::kOwned, false);
    if (text.text) portlot::SetElementText(*text.text, InRussian() ? text.textRu : text.textEng);
  };
  // The home yard is marked directly, without consulting a stored marker. Both branches come after
  // the callback is set, so it is in place if the row turns out to be owned already.
  if (home)
    lock.MarkOwned();
  else
    lock.Check();
  buy.OnPress([lockRef = engine::Ref<portlot::PlaceRow>(lock)] {
    if (lockRef) lockRef->Check();
  });
}

// The player's statistics, one line each, on the account panel.
void AddAccountStats(Object& account) {
  Object& stats = account.AddChild("Stats");
  stats.Add<AccountStats>();
  const char* lines[] = {"Opened", "CoinKinds", "CrystalKinds", "Sold",     "Stored",    "Earned",
                         "Spent",  "Dearest",   "Rarest",       "PlayTime", "AlbumCount"};
  float y = -300.0f;
  for (const char* name : lines) {
    // The two "Kinds" lines are details of the line above them: smaller type, closer spacing and a
    // left edge at -560 instead of -620.
    const bool detail = std::string_view(name).ends_with("Kinds");
    AddLabel(stats, name, "", Centre(detail ? 40 : 0, y, detail ? 1200 : 1240, detail ? 48 : 56), detail ? 26 : 34)
        .align = engine::Label::Align::Left;
    // Ten steps, eight of 62 and two of 52, put the last line at y = 300, ending at 328. The
    // panel's buttons begin at 340, so one more line would run into them.
    y += detail ? 52.0f : 62.0f;
  }
}

// The album of every model, opened from the account panel: 24 cells a page.
void AddAlbum(Object& root, Object& account) {
  // The panel hangs on the root, not on the account panel, so the album can show while the account
  // panel is hidden.
  Object& menu = AddPanel(root, "Album_Menu", Centre(0, 0, 1720, 1010), false);
  auto& album = menu.AddChild("Pages").Add<Album>();
  album.Menu = &menu;
  album.Behind = &account;
  album.Count = &AddLabel(menu, "Count", "", Centre(0, -455, 1200, 70), 48);
  constexpr int kColumns = 6;
  for (int i = 0; i < Album::kPerPage; ++i) {
    // Column centres run from -687.5 to 687.5, symmetric about the middle. Cell 8 falls in column
    // 2, row 1, at (-137.5, -100); the row relies on integer division before the cast.
    const float x = -687.5f + 275.0f * static_cast<float>(i % kColumns);
    const float y = -300.0f + 200.0f * static_cast<float>(i / kColumns);
    Object& cell = menu.AddChild("Cell" + std::to_string(i));
    auto& back = cell.Add<engine::Panel>();
    back.rect = Centre(x, y, 265, 190);
    back.color = {0.1f, 0.13f, 0.18f, 1.0f};
    // The picture and labels repeat the cell's x and y because their rectangles are not relative
    // to the cell.
    auto& look = cell.AddChild("Look").Add<engine::Image>();
    look.sprite = "car";
    look.rect = Centre(x, y - 45, 190, 90);
    AddLabel(cell, "Name", "", Centre(x, y + 18, 255, 36), 24);
    AddLabel(cell, "Detail", "", Centre(x, y + 50, 255, 30), 20).color = {0.75f, 0.8f, 0.88f, 1.0f};
    AddLabel(cell, "Seen", "", Centre(x + 95, y - 75, 70, 30), 22).color = {1.0f, 0.82f, 0.2f, 1.0f};
    album.Cells.push_back(&cell);
  }
  AddCaptionButton(menu, "Previous", "previous", Centre(-560, 455, 300, 80)).Bind(album, "PreviousPage");
  album.PageText = &AddLabel(menu, "Page", "", Centre(-300, 455, 200, 80), 40);
  AddCaptionButton(menu, "Next", "next", Centre(-40, 455, 300, 80)).Bind(album, "NextPage");
  AddCaptionButton(menu, "Close", "close", Centre(560, 455, 300, 80)).Bind(album, "Close");
  AddCaptionButton(account, "Album", "album", Centre(-260, 385, 400, 90)).Bind(album, "Open");
}

}  // namespace

Object& AddTerminal(engine::Scene& scene, glm::vec3 position) {
  const content::Content& data = content::Get();

  Object& root = scene.CreateObject("PC");
  root.localPosition = position;
  auto& look = root.Add<engine::MeshLook>();
  look.shape = "terminal";
  look.color = {0.2f, 0.45f, 0.7f};
  look.size = {0.6f, 1.0f, 1.5f};  // a desk with its screen
  auto& pc = root.Add<PC>();

  // Attached to the root rather than to a menu, so it does not disappear when the menus are
  // hidden. It is anchored to the top left corner.
  AddCaptionButton(root, "OpenButton", content::text::kTerminal,
                   UiRect{{0.0f, 0.0f}, {0.0f, 0.0f}, {40.0f, 24.0f}, {320.0f, 90.0f}})
      .Bind(pc, "Open");

  // The main panel: the way to the other three.
  Object& menu = AddPanel(root, "PC_Menu", Centre(0, 0, 800, 620), false);
  AddCaptionLabel(menu, "Title", content::text::kTerminal, Centre(0, -240, 700, 70), 52);
  AddCaptionButton(menu, "Places", content::text::kPlaces, Centre(0, -120, 560, 100)).Bind(pc, "OpenPlace");
  AddCaptionButton(menu, "Parking", content::text::kParking, Centre(0, 0, 560, 100)).Bind(pc, "OpenParking");
  AddCaptionButton(menu, "Account", content::text::kAccount, Centre(0, 120, 560, 100)).Bind(pc, "OpenAccount");
  AddCaptionButton(menu, "Close", "close", Centre(0, 240, 560, 90)).Bind(pc, "Close");

  // The row builder writes these lists by index and the parking slot is filled last, out of order,
  // so they need their full length beforehand.
  pc.SceneName.assign(content::kPlaceCount, "");
  pc.ButtonChoose.assign(content::kPlaceCount, nullptr);
  pc.ButtonBuy.assign(content::kPlaceCount, nullptr);
  auto placeRow = [&](Object& panel, int i, float y) {
    const content::Place& place = data.places[static_cast<size_t>(i)];
    pc.SceneName[static_cast<size_t>(i)] = place.scene;
    Object& row = panel.AddChild(place.scene);
    engine::Label& name = AddLabel(row, "Name", "", Centre(-480, y, 420, 80), 40);
    name.align = engine::Label::Align::Left;
    Localize(name, place.nameRu, place.name);
    const bool prize = place.prize != 0;
    // The home yard has no price to show: it is the player's from the start.
    auto& price = Localize(AddLabel(row, "Price", "", Centre(-60, y, 360, 80), 40), [&] {
      return prize ? Caption(content::text::kPrizePlace) : place.owned ? std::string() : Money(place.price);
    });
    Button& choose = AddCaptionButton(row, "Choose", content::text::kGo, Centre(250, y, 220, 90));
    choose.Bind(pc, kChooseMethods[i]);
    Button& buy =
        AddCaptionButton(row, "Buy", prize ? content::text::kPrizePlace : content::text::kBuy, Centre(490, y, 220, 90));
    if (prize) {
      buy.interactable = false;  // granted by the marathon, never sold here
    } else {
      // The price travels with the binding as the method's argument, taken from the same content
      // entry as the label.
      buy.Bind(pc, kBuyMethods[i], place.price);
    }
    // Comes after the buy binding, so the ownership check is registered behind the purchase
    // itself. Markers count from one: place index 0 uses BuyPlace(1).
    LockUntilOwned(row, choose, buy, price, place.owned, keys::BuyPlace(i + 1));
    pc.ButtonChoose[static_cast<size_t>(i)] = &choose.GetObject();
    pc.ButtonBuy[static_cast<size_t>(i)] = &buy.GetObject();
  };

  // The places panel: every place but the garage, one row each.
  Object& places = AddPanel(root, "Place_Menu", Centre(0, 0, 1500, 920), true);
  AddCaptionLabel(places, "Title", content::text::kPlaces, Centre(0, -390, 1300, 70), 52);
  float y = -290.0f;
  for (int i = 0; i < content::kPlaceCount; ++i) {
    // Skipped before y advances, so the garage leaves no gap between the rows.
    if (i == content::kParkingPlace) continue;
    placeRow(places, i, y);
    y += 105.0f;
  }
  AddCaptionButton(places, "Close", "close", Centre(0, 390, 400, 90)).Bind(pc, "ClosePlace");

  // The parking panel: the garage with its black car picture, bought and reached here.
  Object& parking = AddPanel(root, "Parking_Menu", Centre(0, 0, 1500, 760), true);
  AddCaptionLabel(parking, "Title", content::text::kParking, Centre(0, -310, 1300, 70), 52);
  Object& picture = parking.AddChild("CarImage");
  auto& image = picture.Add<engine::Image>();
  image.sprite = "car";
  image.rect = Centre(0, -120, 520, 260);
  picture.Add<garage::CarIMGSet>().Image = &image;
  // Fills the slot that the loop above passed over.
  placeRow(parking, content::kParkingPlace, 110.0f);
  AddCaptionButton(parking, "Close", "close", Centre(0, 290, 400, 90)).Bind(pc, "CloseParking");

  Object& account = AddPanel(root, "Account_Menu", Centre(0, 0, 1400, 920), false);
  AddCaptionLabel(account, "Title", content::text::kAccount, Centre(0, -390, 700, 70), 52);
  AddCaptionButton(account, "Close", "close", Centre(260, 385, 400, 90)).Bind(pc, "CloseAccount");
  AddAccountStats(account);
  AddAlbum(root, account);

  // The loading screen covers everything while the next scene loads.
  Object& loading = AddPanel(root, "LoadingScreen", Centre(0, 0, 1920, 1080), true);
  auto& loadingPanel = *loading.Get<engine::Panel>();
  loadingPanel.color = {0.02f, 0.03f, 0.05f, 1.0f};
  loadingPanel.rect.fillScreen = true;
  loadingPanel.layer = engine::kLayerLoading;
  AddCaptionLabel(loading, "Text", content::text::kLoading, Centre(0, -60, 900, 90), 60);
  // Shares its rectangle with the loading text, so it starts hidden to keep the two from
  // overlapping.
  AddCaptionLabel(loading, "ReadyText", "loadingDone", Centre(0, -60, 900, 90), 60).GetObject().SetActive(false);
  AddCaptionButton(loading, "Ready", content::text::kReady, Centre(0, 160, 520, 110)).Bind(pc, "PressToScene");

  pc.PC_Menu = &menu;
  pc.Place_Menu = &places;
  pc.Parking_Menu = &parking;
  pc.Account_Menu = &account;
  pc.LoadingScreen = &loading;
  // These lookups depend on the child names given above; rename them together.
  pc.ButtonReadyToLoad = loading.FindChild("Ready");
  pc.LoadingText = loading.FindChild("Text");
  pc.ReadyText = loading.FindChild("ReadyText");
  return root;
}

}  // namespace portlot::scenes
