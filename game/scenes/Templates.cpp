#include "game/scenes/Templates.h"

#include <map>
#include <type_traits>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshLook.h"
#include "engine/ui/Elements.h"
#include "game/garage/GarageHint.h"
#include "game/player/BuyLook.h"
#include "game/player/PointBuy.h"
#include "game/scenes/Hud.h"
#include "game/state/Language.h"
#include "game/state/Money.h"
#include "game/state/SaveKeys.h"
#include "game/yard/Container.h"
#include "game/yard/ContainerEx.h"
#include "game/yard/OddsPanel.h"

namespace portlot::scenes {

using engine::Button;
using engine::Label;
using engine::Label3D;
using engine::Object;
using engine::UiRect;

namespace {

Label3D& AddText3D(Object& parent, std::string name, std::string text, glm::vec3 at, float height) {
  Object& o = parent.AddChild(std::move(name));
  o.localPosition = at;
  auto& label = o.Add<Label3D>();
  label.text = std::move(text);
  label.height = height;
  return label;
}

engine::Panel& AddPanel(Object& o, const UiRect& rect) {
  auto& p = o.Add<engine::Panel>();
  p.rect = rect;
  p.color = {0.08f, 0.1f, 0.14f, 0.9f};
  return p;
}

// Screen places of the container menus: bottom centre, where a thumb reaches.
const UiRect kButtonBuyRect{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -60.0f}, {420.0f, 110.0f}};
const UiRect kMenuRect{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {900.0f, 420.0f}};
const UiRect kSellMenuRect{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {900.0f, 570.0f}};

// Everything a coin and a crystal container have in common; `wire` receives the parts.
struct Parts {
  engine::Animator* animation;
  Object *buyMenu, *texts1, *texts2, *buttonBuy, *opredelator, *zakrivashka, *buttonSell, *sellMenu, *teleport;
  Label3D *price, *name;
  Label *priceN, *sellName, *sellCost, *sellTotal;
  Object* buyMenuBody;
  RevealBurst* burst;
};

// A container's steel box (its width along x, height, length along z, doors toward -z), and the
// zone in front of its doors where the buy button shows; the teleport point lies inside it.
constexpr glm::vec3 kContainerSize{2.44f, 2.59f, 6.1f};
constexpr glm::vec3 kBuyZoneSize{3.6f, 2.5f, 5.0f};
constexpr glm::vec3 kBuyZoneCenter{0.0f, 1.25f, -5.55f};

Parts BuildContainerBody(Object& root, glm::vec3 color, const TextPair& title, const TextPair& priceLine) {
  Parts p{};
  auto& look = root.Add<engine::MeshLook>();
  look.shape = "container";
  look.color = color;
  look.size = {6.1f, 2.44f, 2.59f};
  p.animation = &root.Add<engine::Animator>();
  root.Add<engine::Collider>().Box(kContainerSize, {0.0f, kContainerSize.y * 0.5f, 0.0f});

  p.texts1 = &root.AddChild("ObjectTexts1");
  Localize(AddText3D(*p.texts1, "Title", "", {0.0f, 3.7f, 0.0f}, 0.45f), title.ru,
           title.en);  // clear of the price line below
  Localize(AddText3D(*p.texts1, "Cost", "", {0.0f, 2.95f, 0.0f}, 0.35f), priceLine.ru, priceLine.en);
  p.texts2 = &root.AddChild("ObjectTexts2");
  Localize(AddText3D(*p.texts2, "Wait", "", {0.0f, 3.0f, 0.0f}, 0.4f), [] { return Caption("doorsOpening"); });

  p.opredelator = &root.AddChild("Opredelator");  // the "for sale" sign on the doors
  auto& sign = p.opredelator->Add<engine::MeshLook>();
  sign.shape = "sign";
  sign.color = {0.95f, 0.8f, 0.1f};
  sign.size = {0.05f, 1.2f, 0.5f};
  p.opredelator->localPosition = {0.0f, 1.6f, -3.1f};
  // The buy button shows only while the character stands in front of the doors of a container
  // on offer: the zone goes with the sign, which the purchase takes down for good.
  p.opredelator->Add<engine::Collider>().Box(kBuyZoneSize, kBuyZoneCenter - p.opredelator->localPosition).Trigger();
  auto& zone = p.opredelator->Add<PointBuy>();

  p.zakrivashka = &root.AddChild("Zakrivashka");  // keeps the yard behind the menus dimmed
  AddPanel(*p.zakrivashka, UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1920.0f, 1080.0f}, true}).color = {0, 0, 0,
                                                                                                          0.25f};

  p.buttonBuy = &root.AddChild("ButtonBuy");
  zone.Button = p.buttonBuy;
  Localize(p.buttonBuy->Add<Button>(), "openContainer");
  p.buttonBuy->Get<Button>()->rect = kButtonBuyRect;

  p.buyMenu = &root.AddChild("BuyMenu");
  p.buyMenu->SetActive(false);  // opened by the buy button
  AddPanel(*p.buyMenu, kMenuRect);
  Localize(scenes::AddLabel(*p.buyMenu, "Title", "", UiRect{{0.5f, 1.0f}, {0.5f, 0.0f}, {0, -420.0f}, {860, 70}}, 48),
           title.ru, title.en);
  Localize(scenes::AddLabel(*p.buyMenu, "Cost", "", UiRect{{0.5f, 1.0f}, {0.5f, 0.0f}, {0, -330.0f}, {860, 60}}, 40),
           priceLine.ru, priceLine.en);
  p.buyMenuBody = p.buyMenu;

  p.buttonSell = &root.AddChild("ButtonSell");
  Localize(p.buttonSell->Add<Button>(), "sell");
  p.buttonSell->Get<Button>()->rect = kButtonBuyRect;

  // The sell menu: whose car, what it fetches and what the plate adds, and the sum the sale pays.
  p.sellMenu = &root.AddChild("SellMenu");
  AddPanel(*p.sellMenu, kSellMenuRect);
  auto line = [](float top, float height) { return UiRect{{0.5f, 1.0f}, {0.5f, 0.0f}, {0, top}, {860, height}}; };
  AddCaptionLabel(*p.sellMenu, "Title", "yourCar", line(-585.0f, 52), 36).color = {0.8f, 0.84f, 0.9f, 1.0f};
  p.sellName = &scenes::AddLabel(*p.sellMenu, "CarName", "", line(-535.0f, 66), 50);
  p.sellCost = &scenes::AddLabel(*p.sellMenu, "CarCost", "", line(-462.0f, 50), 36);
  p.priceN = &scenes::AddLabel(*p.sellMenu, "PriceN", "", line(-414.0f, 50), 36);
  p.sellTotal = &scenes::AddLabel(*p.sellMenu, "Total", "", line(-362.0f, 56), 42);
  p.sellTotal->color = {1.0f, 0.9f, 0.45f, 1.0f};
  Label& hint = scenes::AddLabel(*p.sellMenu, "GarageHint", "", line(-298.0f, 44), 28);
  hint.color = {1.0f, 0.85f, 0.4f, 1.0f};
  auto& garageHint = hint.GetObject().Add<garage::GarageHint>();
  garageHint.Text = &hint;
  const auto& texts = content::Get().texts;
  garageHint.hintRu = texts.Text("garageInComputer", true);
  garageHint.hintEng = texts.Text("garageInComputer", false);
  garageHint.hint = InRussian() ? garageHint.hintRu : garageHint.hintEng;

  p.price = &AddText3D(root, "Price", "", {0.0f, 3.75f, -3.2f}, 0.4f);  // clear of the name below
  p.name = &AddText3D(root, "Name", "", {0.0f, 3.1f, -3.2f}, 0.35f);
  p.teleport = &root.AddChild("TeleportPos");  // in front of the doors, facing them
  // The container's texts turn to stay readable wherever the character stands.
  for (Object* text : {p.texts1, p.texts2, &p.price->GetObject(), &p.name->GetObject()})
    text->Add<BuyLook>();
  p.teleport->localPosition = {0.0f, 0.0f, -7.0f};

  // The light from the doors as they open, and the sparks round a car of the top classes.
  p.burst = &root.Add<RevealBurst>();
  root.Add<engine::AudioSource>();
  p.burst->Spot = p.teleport;
  return p;
}

template <class C>
void Wire(C& c, const Parts& p) {
  c.BuyMenu = p.buyMenu;
  c.ObjectTexts1 = p.texts1;
  c.ObjectTexts2 = p.texts2;
  c.animation = p.animation;
  c.ButtonBuy = p.buttonBuy;
  c.Opredelator = p.opredelator;
  c.Zakrivashka = p.zakrivashka;
  c.ButtonSell = p.buttonSell;
  c.SellMenu = p.sellMenu;
  c.price = p.price;
  c.priceN = p.priceN;
  c.SellName = p.sellName;
  c.SellCost = p.sellCost;
  c.SellTotal = p.sellTotal;
  c.name = p.name;
  c.TeleportPos = p.teleport;
  c.Burst = p.burst;
}

template <class C>
void AddButtons(C& c, const Parts& p, int price) {
  const float y = -120.0f;
  p.buttonBuy->Get<Button>()->Bind(c, "Open");
  AddCaptionButton(*p.buyMenu, "Buy", "buy", UiRect{{0.5f, 1.0f}, {1.0f, 0.5f}, {-20.0f, y}, {400, 110}})
      .Bind(c, "Buy", price);
  AddCaptionButton(*p.buyMenu, "Close", "close", UiRect{{0.5f, 1.0f}, {0.0f, 0.5f}, {20.0f, y}, {400, 110}})
      .Bind(c, "Close");
  p.buttonSell->Get<Button>()->Bind(c, "OpenSell");
  AddCaptionButton(*p.sellMenu, "Sell", "sell", UiRect{{0.5f, 1.0f}, {1.0f, 0.5f}, {-150.0f, y}, {280, 110}})
      .Bind(c, "Sell");
  AddCaptionButton(*p.sellMenu, "Take", "takeToGarage", UiRect{{0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, y}, {280, 110}})
      .Bind(c, "Take");
  AddCaptionButton(*p.sellMenu, "Close", "close", UiRect{{0.5f, 1.0f}, {0.0f, 0.5f}, {150.0f, y}, {280, 110}})
      .Bind(c, "CloseSell");
}

// The odds button of the buy menu and the panel it opens: every car the container can hold, with
// its chance and price, in two columns, and the expected return below.
template <class C>
void AddOdds(Object& root, C& c, const Parts& p, const TextPair& title, int price) {
  Object& menu = root.AddChild("OddsMenu");
  menu.SetActive(false);  // opened by the odds button
  AddPanel(menu, UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1560.0f, 960.0f}}).color = {0.06f, 0.08f, 0.12f, 0.97f};
  auto& odds = root.Add<OddsPanel>();
  if constexpr (std::is_same_v<C, Container>)
    odds.Coin = &c;
  else
    odds.Crystal = &c;
  odds.Menu = &menu;
  odds.BuyMenu = p.buyMenu;
  odds.TitleRu = title.ru;
  odds.TitleEng = title.en;
  odds.Title = InRussian() ? title.ru : title.en;
  odds.Price = price;
  odds.Heading = &scenes::AddLabel(menu, "Heading", odds.Title, Centre(0, -420, 1400, 70), 48);
  constexpr int kRowsPerColumn = 11;
  for (int i = 0; i < 2 * kRowsPerColumn; ++i) {
    const float x = i < kRowsPerColumn ? -385.0f : 385.0f;
    const float y = -335.0f + 56.0f * static_cast<float>(i % kRowsPerColumn);
    Object& row = menu.AddChild("Row" + std::to_string(i));
    scenes::AddLabel(row, "Name", "", Centre(x - 160, y, 400, 52), 30).align = Label::Align::Left;
    scenes::AddLabel(row, "Chance", "", Centre(x + 105, y, 130, 52), 30).align = Label::Align::Right;
    scenes::AddLabel(row, "Price", "", Centre(x + 265, y, 190, 52), 30).align = Label::Align::Right;
    row.SetActive(false);
    odds.Rows.push_back(&row);
  }
  odds.Summary = &scenes::AddLabel(menu, "Summary", "", Centre(0, 315, 1440, 100), 34);
  AddCaptionButton(menu, "Close", "close", Centre(0, 415, 400, 90)).Bind(odds, "Close");
  AddCaptionButton(*p.buyMenu, "Odds", "odds", UiRect{{0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -226.0f}, {260, 60}})
      .Bind(odds, "Open");
}

}  // namespace

void AddLotVolume(Object& lot) {
  // The painted pad, a step too low to notice, and the volume of the place a container takes,
  // a little inside the steel so that leaning on a container's side does not count.
  lot.Add<engine::Collider>().Box({4.0f, 0.02f, 8.0f}, {0.0f, 0.01f, 0.0f});
  lot.Add<engine::Collider>().Box({2.3f, 2.5f, 5.9f}, {0.0f, 1.25f, 0.0f}).Trigger();
}

engine::TemplateRef CarTemplate(int model) {
  static std::map<int, engine::TemplateRef> cache;
  auto& slot = cache[model];
  if (slot) return slot;
  const content::CarModel* car = content::Get().FindCar(model);
  if (!car) return nullptr;
  auto t = std::make_shared<engine::Template>();
  t->name = car->name;
  t->kind = "Car";
  t->build = [look = car->look](Object& root) {
    auto& mesh = root.Add<engine::MeshLook>();
    mesh.shape = "car:" + std::string(content::BodyName(look.body));
    mesh.color = look.color;
    mesh.accent = look.accent;
    mesh.size = look.size;
    // The plate holder at the rear bumper.
    Object& plane = root.AddChild("Plane");
    plane.localPosition = {0.0f, 0.45f, -look.size.x * 0.5f - 0.02f};
    // Black letters on the white plate board, the number and the region side by side with a
    // gap between them: "A000AA" and a three-digit region fill the board's 0.88 m.
    AddText3D(plane, "Number", "", {-0.115f, 0.0f, 0.0f}, 0.11f).color = {0.05f, 0.05f, 0.05f, 1.0f};
    AddText3D(plane, "Region", "", {0.34f, 0.0f, 0.0f}, 0.09f).color = {0.05f, 0.05f, 0.05f, 1.0f};
  };
  slot = t;
  return slot;
}

// A container's car list from its kind's model numbers: each car's template, price and model.
template <class Entry>
void FillCarList(std::vector<Entry>& list, const std::vector<int>& models) {
  for (int m : models) {
    const content::CarModel* car = content::Get().FindCar(m);
    list.push_back({CarTemplate(m), car ? car->price : 0, m});
  }
}

engine::TemplateRef CoinContainerTemplate(const content::CoinTemplate& look) {
  const content::CoinKind* kind = content::Get().FindCoinKind(look.kind);
  if (!kind) return nullptr;
  auto t = std::make_shared<engine::Template>();
  t->name = look.id;
  t->kind = "Container";
  t->build = [kind = *kind, color = look.color](Object& root) {
    const TextPair title{kind.nameRu, kind.name};
    Parts p = BuildContainerBody(root, color, title,
                                 InBothLanguages([&] { return Caption("containerPricePrefix") + Money(kind.price); }));
    auto& c = root.Add<Container>();
    c.ContNum = kind.contNum;
    Wire(c, p);
    FillCarList(c.car, kind.cars);
    AddButtons(c, p, kind.price);
    AddOdds(root, c, p, title, kind.price);
  };
  return t;
}

engine::TemplateRef CrystalContainerTemplate(const content::CrystalKind& kind) {
  auto t = std::make_shared<engine::Template>();
  t->name = "crystal" + std::to_string(kind.contNum);
  t->kind = "Container";
  t->build = [kind](Object& root) {
    const TextPair title{kind.nameRu, kind.name};
    Parts p =
        BuildContainerBody(root, kind.color, title,
                           InBothLanguages([&] { return Caption("crystalPricePrefix") + std::to_string(kind.price); }));
    auto& c = root.Add<ContainerEx>();
    c.ContNum = kind.contNum;
    Wire(c, p);
    FillCarList(c.car, kind.cars);
    AddButtons(c, p, kind.price);
    AddOdds(root, c, p, title, kind.price);
  };
  return t;
}

}  // namespace portlot::scenes
