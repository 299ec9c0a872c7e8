/*
 * Shows the car models page by page in a fixed set of cells that are reused for every page.
 * Opening, turning a page and a language switch all end in Fill, which rewrites the headings and
 * each cell from the store and the content tables. The page number counts from 0 inside and from 1
 * on screen.
 */
#include "game/terminal/Album.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/content/Content.h"
#include "game/state/Language.h"
#include "game/state/Money.h"
#include "game/state/SaveKeys.h"
#include "game/state/Stats.h"

namespace portlot {

namespace {
template <class T>
T* Part(engine::Object* cell, const char* name) {
  // A null cell, a missing child and a missing component all give null, so callers need just one
  // test.
  engine::Object* o = cell ? cell->FindChild(name) : nullptr;
  return o ? o->Get<T>() : nullptr;
}

void SetText(engine::Object* cell, const char* name, std::string text) {
  if (auto* label = Part<engine::Label>(cell, name)) label->text = std::move(text);
}
}  // namespace

int Album::Pages() const {
  // Rounds up so the last, partly filled page counts: (86 + 24 - 1) / 24 is 4.
  return (keys::kModelCount + kPerPage - 1) / kPerPage;
}

void Album::OnFrame() {
  if (!Menu || !Menu->ActiveSelf()) return;
  const Lang now = LangOf(engine::Prefs().GetString(keys::kLanguage));
  // A language read as Other starts no refill once the album has been filled, so the texts stay as
  // they are until a known language differs from the one noted.
  if (!filledIn_ || (now != Lang::Other && now != *filledIn_)) Fill();
}

void Album::Open() {
  // Filled before the panel appears, so counts from an earlier opening are not shown. The page
  // last looked at is kept.
  Fill();
  if (Behind) Behind->SetActive(false);
  if (Menu) Menu->SetActive(true);
}

void Album::Close() {
  // Without this test, closing an album that is not open would bring up the account panel.
  if (!Menu || !Menu->ActiveSelf()) return;
  Menu->SetActive(false);
  if (Behind) Behind->SetActive(true);
}

void Album::NextPage() {
  Page = (Page + 1) % Pages();
  Fill();
}

void Album::PreviousPage() {
  // Adding the page count first keeps the remainder from going negative: from page 0 of 4, (0 + 4
  // - 1) % 4 is 3.
  Page = (Page + Pages() - 1) % Pages();
  Fill();
}

void Album::Fill() {
  if (Page < 0 || Page >= Pages()) Page = 0;
  filledIn_ = LangOf(engine::Prefs().GetString(keys::kLanguage));
  Seen = stats::AlbumCount();
  if (Count) Count->text = SayInStoredLanguage("album") + " \u00b7 " + fmt::format("{} / {}", Seen, keys::kModelCount);
  if (PageText) PageText->text = fmt::format("{} / {}", Page + 1, Pages());
  for (size_t i = 0; i < Cells.size(); ++i) {
    engine::Object* cell = Cells[i].Get();
    if (!cell) continue;
    // On page 3, cell 13 is model 3 * 24 + 13 = 85, the last of the 86; the cells after it find no
    // car and are hidden.
    const int m = Page * kPerPage + static_cast<int>(i);
    const content::CarModel* car = content::Get().FindCar(m);
    cell->SetActive(car != nullptr);
    if (!car) continue;
    const int times = engine::Prefs().GetInt(keys::AlbumSeen(m), 0);
    auto* look = Part<engine::Image>(cell, "Look");
    // Each model is drawn with its own body's outline, seen or not.
    if (look) look->sprite = "car:" + std::string(content::BodyName(car->look.body));
    if (times > 0) {
      if (look) look->color = {car->look.color, 1.0f};
      SetText(cell, "Name", car->name);
      const std::string body = SayInStoredLanguage("body_" + std::string(content::BodyName(car->look.body)));
      SetText(cell, "Detail", body + ", " + Money(car->price));
      SetText(cell, "Seen", fmt::format("\u00d7 {}", times));
    } else {
      // A model not yet seen: its shape in the dark, nothing more.
      if (look) look->color = {0.02f, 0.02f, 0.03f, 1.0f};
      // All three labels are written here too, or a cell would keep the texts of the car it showed
      // on the page before.
      SetText(cell, "Name", "???");
      SetText(cell, "Detail", "");
      SetText(cell, "Seen", "");
    }
  }
}

namespace {
const auto reflectedAlbum = engine::Reflect<Album>("Album")
                                .Field("Menu", &Album::Menu)
                                .Field("Behind", &Album::Behind)
                                .Field("Count", &Album::Count)
                                .Field("PageText", &Album::PageText)
                                .Field("Cells", &Album::Cells)
                                .Field("Page", &Album::Page)
                                .Field("Seen", &Album::Seen)
                                .Method("Open", &Album::Open)
                                .Method("Close", &Album::Close)
                                .Method("NextPage", &Album::NextPage)
                                .Method("PreviousPage", &Album::PreviousPage);
}

}  // namespace portlot
